/*
 * Builds menu texts whose names show literally.
 */
#include "MenuText.h"

QString MenuLiteral(const QString& name)
{
    QString text = name;
    return text.replace('&', "&&");
}

QString NumberedEntry(int number, const QString& name)
{
    // The name goes in last, so a "%1" inside it stays as it is.
    return QString("&%1 %2").arg(number).arg(MenuLiteral(name));
}
