#include "HelpDocuments.h"

#include "util/ProgramFolder.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

std::string GetHelpFilePath(const std::string& name)
{
    return GetProgramFolder() + name;
}

void OpenHelpFile(const std::string& name)
{
    const QString path = QString::fromLocal8Bit(GetHelpFilePath(name).c_str());
    // Asking the desktop for a missing file would make it complain; the program stays silent.
    if (!QFileInfo(path).isFile()) {
        return;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}
