#include "Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>

namespace {

// Where the build puts the program's translations, vellum_de.qm and the like.
const char kProgramTranslations[] = ":/i18n";

} // namespace

CTranslations::CTranslations()
{
    for (const QString& name : QLocale::system().uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English || language.language() == QLocale::C) {
            break;
        }
        // "de-DE" is looked for as vellum_de_DE.qm, then vellum_de.qm.
        const QString suffix = "_" + QString(name).replace('-', '_');
        if (!m_program.load("vellum" + suffix, kProgramTranslations)) {
            continue;
        }
        // Qt's own may be missing; ours then stands alone, and Install leaves an empty one out.
        static_cast<void>(
            m_qt.load("qtbase" + suffix, QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        break;
    }
    Install();
}

void CTranslations::Install()
{
    for (QTranslator* translator : {&m_program, &m_qt}) {
        if (!translator->isEmpty()) {
            QCoreApplication::installTranslator(translator);
        }
    }
}
