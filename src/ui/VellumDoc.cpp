#include "VellumDoc.h"

#include "io/File.h"
#include "io/FileException.h"
#include "platform/MessageBox.h"
#include "platform/Translated.h"

#include <QFile>
#include <QFileInfo>

#include <new>
#include <vector>

#include <sys/stat.h>

CVellumDoc::CVellumDoc(CFileWatcher* watcher) : m_watcher(watcher)
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, [this] { Reload(); });
}

CVellumDoc::~CVellumDoc()
{
    if (m_watcher) {
        m_watcher->Unfollow(m_followId);
    }
}

bool CVellumDoc::OnOpenDocument(const std::string& path)
{
    if (!CDocument::OnOpenDocument(path)) {
        return false;
    }
    m_stamp = StampOf(path);
    // What the grid holds afterwards is what the views show, unless its cells could not be had:
    // then the map is not open at all, as OpenFile says.
    bool noMemory = false;
    m_grid.Load(path, nullptr, &noMemory);
    if (noMemory) {
        throw std::bad_alloc();
    }
    m_path = path;
    if (m_watcher) {
        m_watcher->Unfollow(m_followId);
        m_followId =
            m_watcher->Follow(path, [this](CFileWatcher::Change change) { OnWatched(change); });
    }
    return true;
}

bool CVellumDoc::OnSaveDocument(const std::string&)
{
    AfxMessageBox(tr("Save NYI"));
    return false;
}

bool CVellumDoc::FileStamp::operator==(const FileStamp& o) const
{
    return exists == o.exists && device == o.device && inode == o.inode && size == o.size &&
           seconds == o.seconds && nanoseconds == o.nanoseconds;
}

CVellumDoc::FileStamp CVellumDoc::StampOf(const std::string& path)
{
    FileStamp stamp;
    struct stat st;
    if (::stat(path.c_str(), &st) == 0) {
        stamp.exists = true;
        stamp.device = st.st_dev;
        stamp.inode = st.st_ino;
        stamp.size = st.st_size;
        stamp.seconds = st.st_mtim.tv_sec;
        stamp.nanoseconds = st.st_mtim.tv_nsec;
    }
    return stamp;
}

void CVellumDoc::OnWatched(CFileWatcher::Change change)
{
    // Other entries of the folders on the way change too: only a new version of this file
    // counts. The file itself may change within the stamp's resolution, so that always does.
    if (change == CFileWatcher::Change::File || !(StampOf(m_path) == m_stamp)) {
        m_settle.start();
    }
}

bool CVellumDoc::ReadFresh(CText& message)
{
    const std::vector<CText> name{CText::Verbatim(
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(m_path))).fileName().toStdString())};
    const CText noMemoryMessage(
        VELLUM_TEXT("CVellumDoc", "There is not enough memory to read %1 again."), name);
    try {
        CFile file;
        CFileException error;
        if (!file.Open(m_path, CFile::modeRead, &error)) {
            // A folder made under the map's name is refused as access denied, which would send
            // the user after permissions.
            struct stat st;
            const bool folder = ::stat(m_path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
            message = folder ? CText(VELLUM_TEXT("CVellumDoc", "%1 is a folder now."), name)
                             : error.GetErrorText();
            return false;
        }
        CMapGrid fresh;
        bool storageRefused = false;
        if (!fresh.ReadMap(file, nullptr, &storageRefused)) {
            message = storageRefused
                          ? noMemoryMessage
                          : CText(VELLUM_TEXT("CVellumDoc", "%1 is not a complete map."), name);
            return false;
        }
        // The views hold this grid: the new map moves into it, and the old one goes with fresh.
        m_grid.Swap(fresh);
    } catch (const CFileException& error) {
        message = error.GetErrorText();
        return false;
    } catch (const std::bad_alloc&) {
        message = noMemoryMessage;
        return false;
    }
    emit gridChanged();
    message = CText(VELLUM_TEXT("CVellumDoc", "Reloaded %1"), name);
    return true;
}

bool CVellumDoc::Reload()
{
    m_settle.stop();
    if (m_path.empty()) {
        emit reloaded(false,
                      Translated(CText(VELLUM_TEXT("CVellumDoc", "%1 has no file to read again."),
                                       {CText::Verbatim(GetTitle())})));
        return false;
    }
    m_stamp = StampOf(m_path);
    CText message;
    const bool ok = ReadFresh(message);
    if (!ok && m_grid.HasCells()) {
        message =
            CText(VELLUM_TEXT("CVellumDoc", "%1 The map shown is the one read before."), {message});
    }
    emit reloaded(ok, Translated(message));
    return ok;
}
