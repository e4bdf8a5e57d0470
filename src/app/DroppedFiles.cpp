/*
 * Turns a drop's addresses into file names encoded for the file system, all or nothing: one folder
 * or remote address discards the names already gathered.
 */
#include "DroppedFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

std::vector<std::string> DroppedFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls()) {
        return files;
    }
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir()) {
            return {};
        }
        files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return files;
}
