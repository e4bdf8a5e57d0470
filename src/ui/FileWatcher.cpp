#include "FileWatcher.h"

#include <cerrno>
#include <filesystem>
#include <sys/inotify.h>
#include <system_error>
#include <unistd.h>

namespace {

// As many links in a row as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

// The file's contents or attributes changing, or the file going; in a folder, an entry coming,
// going or changing attributes, or the folder itself going.
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_MOVE_SELF | IN_DELETE_SELF;
constexpr std::uint32_t kFolderEvents =
    IN_CREATE | IN_DELETE | IN_MOVE | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

std::filesystem::path FolderOf(const std::filesystem::path& path)
{
    const std::filesystem::path folder = path.parent_path();
    return folder.empty() ? std::filesystem::path(".") : folder;
}

} // namespace

CFileWatcher::CFileWatcher()
{
    m_notify = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_notify < 0) {
        return;
    }
    m_notifier = std::make_unique<QSocketNotifier>(m_notify, QSocketNotifier::Read);
    // The notifier goes before the watcher, and its connection with it.
    QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] { OnEvents(); });
}

CFileWatcher::~CFileWatcher()
{
    m_notifier.reset();
    if (m_notify >= 0) {
        ::close(m_notify);
    }
}

int CFileWatcher::Follow(const std::string& path, Callback onChange)
{
    if (m_notify < 0) {
        return 0;
    }
    const int id = ++m_lastId;
    Follower& follower = m_followers[id];
    follower.path = path;
    follower.onChange = std::move(onChange);
    Arm(follower);
    return id;
}

void CFileWatcher::Unfollow(int id)
{
    const auto found = m_followers.find(id);
    if (found != m_followers.end()) {
        Release(found->second.watches);
        m_followers.erase(found);
    }
}

void CFileWatcher::Arm(Follower& follower)
{
    // Folders first and the file last: a change after a folder's watch is made shows as an
    // event, and one before it is already part of what the next watch is made on.
    std::vector<Watch> watches;
    std::filesystem::path hop = follower.path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        WatchFolderOf(hop, watches);
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(hop, error);
        if (error) {
            break; // no link, or nothing there
        }
        hop = target.is_absolute() ? target : FolderOf(hop) / target;
    }
    AddWatch(follower.path, kFileEvents, std::string(), watches); // through every link
    // The old ones go after the new ones are made, so that a watch both share stays.
    Release(follower.watches);
    follower.watches = std::move(watches);
}

void CFileWatcher::WatchFolderOf(const std::string& path, std::vector<Watch>& watches)
{
    // A folder that is gone is watched for from the nearest folder above it that exists.
    std::filesystem::path entry = path;
    for (;;) {
        const std::filesystem::path folder = FolderOf(entry);
        const int error = AddWatch(folder, kFolderEvents, entry.filename(), watches);
        if ((error != ENOENT && error != ENOTDIR) || FolderOf(folder) == folder) {
            return;
        }
        entry = folder;
    }
}

int CFileWatcher::AddWatch(const std::string& path, std::uint32_t events, const std::string& name,
                           std::vector<Watch>& watches)
{
    // One inode has one watch descriptor however often it is asked for, so masks add up.
    const int descriptor = ::inotify_add_watch(m_notify, path.c_str(), events | IN_MASK_ADD);
    if (descriptor < 0) {
        return errno;
    }
    ++m_users[descriptor];
    watches.push_back({descriptor, name});
    return 0;
}

void CFileWatcher::Release(const std::vector<Watch>& watches)
{
    for (const Watch& watch : watches) {
        const auto users = m_users.find(watch.descriptor);
        if (users == m_users.end()) {
            continue; // the system has ended it already
        }
        if (--users->second == 0) {
            ::inotify_rm_watch(m_notify, watch.descriptor);
            m_users.erase(users);
        }
    }
}

void CFileWatcher::OnEvents()
{
    std::map<int, Change> changed; // by follower; File outweighs Path
    const auto note = [&changed](int id, Change change) {
        const auto [entry, added] = changed.emplace(id, change);
        if (!added && change == Change::File) {
            entry->second = change;
        }
    };
    alignas(inotify_event) char events[4096];
    ssize_t got;
    while ((got = ::read(m_notify, events, sizeof events)) > 0 || (got < 0 && errno == EINTR)) {
        for (ssize_t at = 0; at < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            if ((event->mask & IN_Q_OVERFLOW) != 0) {
                // Events were lost: anything may have changed.
                for (const auto& follower : m_followers) {
                    note(follower.first, Change::File);
                }
                continue;
            }
            if ((event->mask & IN_IGNORED) != 0) {
                m_users.erase(event->wd); // its file or folder is gone
            }
            // An event names the entry of a folder it is about, or nothing when it is about the
            // watched file or folder itself.
            const std::string name = event->len > 0 ? event->name : "";
            for (const auto& [id, follower] : m_followers) {
                for (const Watch& watch : follower.watches) {
                    if (watch.descriptor == event->wd && (name.empty() || name == watch.name)) {
                        note(id, watch.name.empty() ? Change::File : Change::Path);
                    }
                }
            }
        }
    }
    for (const auto& [id, change] : changed) {
        const auto found = m_followers.find(id);
        if (found == m_followers.end()) {
            continue; // unfollowed by an earlier callback
        }
        Arm(found->second);
        const Callback onChange = found->second.onChange; // it may unfollow itself
        onChange(change);
    }
}
