#pragma once

#include <QSocketNotifier>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

// Tells each follower when its file may have changed on disk, for every document of the program
// through one inotify instance, so that many open maps do not use up the descriptors.
//
// A watch follows an inode, not a name, so what a follower's path leads to is worked out again
// after every event that may change it: the file itself, its folder, or while the folder is gone
// the nearest folder above it that exists, until the folder is back; for a symbolic link, also
// the folder of each link's target. Names are bytes, in no particular encoding.
//
// Without an inotify instance (the process is out of descriptors) nothing is followed and
// nothing fails; a document is then read again only on demand.
class CFileWatcher
{
public:
    enum class Change
    {
        File, // the file itself was written, changed attributes or went
        Path, // a name on the way to it came, went or changed: it may be another file now
    };
    using Callback = std::function<void(Change)>;

    CFileWatcher();
    ~CFileWatcher();
    CFileWatcher(const CFileWatcher&) = delete;
    CFileWatcher& operator=(const CFileWatcher&) = delete;

    // Calls onChange from the event loop after each change that may concern path, until
    // Unfollow. Returns the follower's id, or 0 when nothing can be followed.
    int Follow(const std::string& path, Callback onChange);
    // Does nothing for 0.
    void Unfollow(int id);

private:
    struct Watch
    {
        int descriptor;
        std::string name; // the entry of a watched folder that leads on; empty for the file
    };
    struct Follower
    {
        std::string path;
        Callback onChange;
        std::vector<Watch> watches;
    };

    // Makes the follower's watches afresh from what is on disk now, then drops the old ones.
    void Arm(Follower& follower);
    void WatchFolderOf(const std::string& path, std::vector<Watch>& watches);
    // 0, or the errno value of the failure.
    int AddWatch(const std::string& path, std::uint32_t events, const std::string& name,
                 std::vector<Watch>& watches);
    void Release(const std::vector<Watch>& watches);
    void OnEvents();

    int m_notify = -1; // the inotify instance; -1 without one
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::map<int, Follower> m_followers;
    std::map<int, int> m_users; // each watch descriptor: how many followers' watches are on it
    int m_lastId = 0;
};
