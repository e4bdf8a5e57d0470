#include "QtOwnSettings.h"

#include <QSettings>

void KeepQtSettingsAside()
{
    // A folder below a character device, which nobody can make: nothing there to read, and no
    // way to write there.
    const QString nowhere = QStringLiteral("/dev/null/qt-settings");
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat}) {
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope}) {
            QSettings::setPath(format, scope, nowhere);
        }
    }
}
