#pragma once

#include <QTranslator>

// The program's translation and Qt's own, installed in the running application while this object
// lives, for the first of the user's languages (QLocale::system().uiLanguages(), so LANGUAGE
// counts) that the program has been translated into; Qt's dialogs then speak the same language.
// English, the program's own, needs none: a language before it that has no translation gives way
// to the next, and English, or the end of the list, stops the search.
class CTranslations
{
public:
    // Needs the application object.
    CTranslations();
    // Installs what was found in the application object of now, one made after the first went.
    void Install();

private:
    // Each takes itself out of the application as it goes.
    QTranslator m_program;
    QTranslator m_qt;
};
