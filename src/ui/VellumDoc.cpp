#include "VellumDoc.h"

#include "io/File.h"
#include "io/FileException.h"
#include "platform/MessageBox.h"

#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <new>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file's contents or attributes changing, or the file going; in the folder, a name coming,
// going or changing attributes, which may be the file's.
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
constexpr std::uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVE | IN_ATTRIB | IN_DELETE_SELF;

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

} // namespace

CVellumDoc::CVellumDoc()
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, [this] { Reload(); });
}

CVellumDoc::~CVellumDoc()
{
    m_notifier.reset();
    if (m_notify >= 0) {
        ::close(m_notify);
    }
}

bool CVellumDoc::OnOpenDocument(const std::string& path)
{
    if (!CDocument::OnOpenDocument(path)) {
        return false;
    }
    m_stamp = StampOf(path);
    CFile file;
    if (file.Open(path, CFile::modeRead)) {
        // What the grid holds afterwards is what the views show, unless its cells could not be
        // had: then the map is not open at all, as OpenFile says.
        bool noMemory = false;
        m_grid.ReadMap(file, nullptr, &noMemory);
        if (noMemory) {
            throw std::bad_alloc();
        }
    }
    m_path = path;
    Watch();
    return true;
}

bool CVellumDoc::OnSaveDocument(const std::string&)
{
    AfxMessageBox("Save NYI");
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

void CVellumDoc::Watch()
{
    if (m_notify < 0) {
        m_notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (m_notify < 0) {
            return; // no watching: Reload still reads the file by hand
        }
        m_notifier = std::make_unique<QSocketNotifier>(m_notify, QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, [this] { OnWatchEvents(); });
    }
    // The same inode keeps its watch; a new one gets a watch of its own and the old one's goes.
    const int fileWatch = ::inotify_add_watch(m_notify, m_path.c_str(), kFileEvents);
    if (m_fileWatch >= 0 && m_fileWatch != fileWatch) {
        ::inotify_rm_watch(m_notify, m_fileWatch);
    }
    m_fileWatch = fileWatch;
    if (m_folderWatch < 0) {
        m_folderWatch = ::inotify_add_watch(m_notify, FolderOf(m_path).c_str(), kFolderEvents);
    }
}

void CVellumDoc::OnWatchEvents()
{
    alignas(inotify_event) char events[4096];
    bool fileChanged = false, folderChanged = false;
    ssize_t got;
    while ((got = ::read(m_notify, events, sizeof events)) > 0) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if (event->wd < 0) {
                continue; // an overflow of the queue, which names no watch
            }
            // A watch whose file or folder is gone ends; Watch makes it again when it is back.
            const bool ended = (event->mask & IN_IGNORED) != 0;
            if (event->wd == m_fileWatch) {
                fileChanged = true;
                m_fileWatch = ended ? -1 : m_fileWatch;
            } else if (event->wd == m_folderWatch) {
                folderChanged = true;
                m_folderWatch = ended ? -1 : m_folderWatch;
            }
        }
    }
    if (fileChanged) {
        OnFileChanged();
    } else if (folderChanged) {
        OnFolderChanged();
    }
}

void CVellumDoc::OnFileChanged()
{
    m_settle.start();
}

void CVellumDoc::OnFolderChanged()
{
    // Other files of the folder change too: only a new version of this one counts.
    if (!(StampOf(m_path) == m_stamp)) {
        m_settle.start();
    }
}

bool CVellumDoc::ReadFresh(std::string& message)
{
    const std::string name =
        QFileInfo(QFile::decodeName(QByteArray::fromStdString(m_path))).fileName().toStdString();
    const std::string noMemoryMessage = "There is not enough memory to read " + name + " again.";
    try {
        CFile file;
        CFileException error;
        if (!file.Open(m_path, CFile::modeRead, &error)) {
            message = error.GetErrorMessage();
            return false;
        }
        CMapGrid fresh;
        bool storageRefused = false;
        if (!fresh.ReadMap(file, nullptr, &storageRefused)) {
            message = storageRefused ? noMemoryMessage : name + " is not a complete map.";
            return false;
        }
        // The views hold this grid: the new map moves into it, and the old one goes with fresh.
        m_grid.Swap(fresh);
    } catch (const CFileException& error) {
        message = error.GetErrorMessage();
        return false;
    } catch (const std::bad_alloc&) {
        message = noMemoryMessage;
        return false;
    }
    emit gridChanged();
    message = "Reloaded " + name;
    return true;
}

bool CVellumDoc::Reload()
{
    m_settle.stop();
    if (m_path.empty()) {
        emit reloaded(false, QString::fromStdString(GetTitle() + " has no file to read again."));
        return false;
    }
    Watch();
    m_stamp = StampOf(m_path);
    std::string message;
    const bool ok = ReadFresh(message);
    if (!ok && m_grid.HasCells()) {
        message += " The map shown is the one read before.";
    }
    emit reloaded(ok, QString::fromStdString(message));
    return ok;
}
