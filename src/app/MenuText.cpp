#include "MenuText.h"

QString MenuLiteral(const QString& name)
{
    QString text = name;
    return text.replace('&', "&&");
}
