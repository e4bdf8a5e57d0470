#pragma once

#include "ProfileFile.h"

#include <string>
#include <vector>

// The user's settings as the program keeps them: the recent-file list, and the main window's
// geometry and the state of its bars and docks. They are read once at
// start and written whole, by the write rule, whenever they change, so that a program ended by a
// signal loses nothing. A file that cannot be read leaves the defaults in force and is never
// written, as that would replace what it holds unseen; a device or FIFO in its place holds no
// settings and takes them in place. Each problem comes back as a line to tell the user, once.
class CProfile
{
public:
    explicit CProfile(int recentFileCount) : m_recentFileCount(recentFileCount) {}

    // Reads the settings from path; when it does not exist yet, the recent files of an earlier
    // version's settings at oldPath are carried over into it, once. The line to tell the user, or
    // an empty string.
    std::string Load(const std::string& path, const std::string& oldPath);
    std::vector<std::string> GetRecentFiles() const;
    // Keeps the list and writes the settings. The line to tell the user when this write fails
    // and the one before did not, or an empty string.
    std::string SetRecentFiles(const std::vector<std::string>& files);
    // The main window's geometry and the state of its bars and docks as the window gave them, in
    // bytes; empty when none were kept.
    std::string GetWindowGeometry() const;
    std::string GetWindowState() const;
    // Keeps them and writes the settings; the line to tell the user as for the list.
    std::string SetWindowLayout(const std::string& geometry, const std::string& state);

private:
    std::string Save();

    int m_recentFileCount;
    std::string m_path;
    CProfileFile m_file;
    bool m_writable = false; // read, or known not to exist yet
    bool m_saveFailed = false;
};
