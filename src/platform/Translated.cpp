/*
 * Connects the program's texts to Qt: TranslatedUtf8 reads a text through a translator backed by
 * QCoreApplication and QLocale, and Translated converts that UTF-8 result to a QString.
 */
#include "Translated.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

class CQtTextTranslator : public CTextTranslator
{
public:
    std::string Translate(const char* context, const char* english) const override
    {
        return QCoreApplication::translate(context, english).toStdString();
    }

    std::string FormatNumber(long long value) const override
    {
        // The C locale writes no group separators: such a user reads the program's English.
        QLocale locale;
        if (locale.language() == QLocale::C) {
            locale = QLocale(QLocale::English, QLocale::UnitedStates);
        }
        // In the US English fallback, 1234567 is written as 1,234,567.
        return locale.toString(value).toStdString();
    }
};

} // namespace

std::string TranslatedUtf8(const CText& text)
{
    return text.Read(CQtTextTranslator());
}

QString Translated(const CText& text)
{
    return QString::fromStdString(TranslatedUtf8(text));
}
