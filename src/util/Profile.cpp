/*
 * Holds settings in one CProfileFile store and writes the whole store back after a change. Load
 * has to come first: it sets the path and decides whether writing is allowed, and until then Save
 * does nothing. The getters read the store alone, while both setters replace a whole section and
 * end in Save. Failures travel back as returned text, not as exceptions.
 */
#include "Profile.h"

#include "io/FileException.h"

#include <algorithm>
#include <new>

namespace {

const char kRecentFileSection[] = "Recent File List";
const char kWindowSection[] = "MainWindow";
const char kGeometryKey[] = "geometry";
const char kStateKey[] = "state";
// Status-bar lines: short, as the reason that follows names the whole path.
const char kNotRead[] = "Settings not read, defaults in use: ";
const char kNotSaved[] = "Settings not saved: ";

std::string RecentFileKey(int number)
{
    return "File" + std::to_string(number);
}

// Gives exactly count elements, with "" for a missing number, so positions still match the keys:
// File1 and File3 with a count of 3 give {a, "", c}.
std::vector<std::string> RecentFilesOf(const CProfileFile& file, int count)
{
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) {
        files.push_back(file.GetValue(kRecentFileSection, RecentFileKey(i)).value_or(""));
    }
    return files;
}

} // namespace

std::string CProfile::Load(const std::string& path, const std::string& oldPath)
{
    m_path = path;
    m_saveFailed = false;
    CFileException error;
    CProfileFile::LoadResult result;
    std::string reason;
    try {
        result = m_file.Load(path, error);
        reason = error.GetErrorMessage();
    } catch (const std::bad_alloc&) {
        result = CProfileFile::LoadResult::Failed;
        reason = "There is not enough memory to read " + path + ".";
    }
    // A missing file or a device may still be written; only Failed blocks Save.
    m_writable = result != CProfileFile::LoadResult::Failed;
    if (!m_writable) {
        return kNotRead + reason;
    }
    if (result != CProfileFile::LoadResult::Missing) {
        return std::string();
    }
    // An old file that cannot be read has nothing to carry over.
    CProfileFile old;
    try {
        if (old.Load(oldPath, error) != CProfileFile::LoadResult::Read) {
            return std::string();
        }
    } catch (const std::bad_alloc&) {
        return std::string();
    }
    const std::vector<std::string> files = RecentFilesOf(old, m_recentFileCount);
    const bool any = std::any_of(files.begin(), files.end(),
                                 [](const std::string& file) { return !file.empty(); });
    // Saving creates the file at path, so the next Load finds it and leaves oldPath alone. With
    // nothing to carry over, no file is made.
    return any ? SetRecentFiles(files) : std::string();
}

std::vector<std::string> CProfile::GetRecentFiles() const
{
    return RecentFilesOf(m_file, m_recentFileCount);
}

std::string CProfile::SetRecentFiles(const std::vector<std::string>& files)
{
    CProfileFile::Entries entries;
    // The limit counts input positions, empty ones included, while keys are numbered by what is
    // kept: {a, "", c} becomes File1=a and File2=c, but with a limit of 2 only File1=a.
    for (std::size_t i = 0; i < files.size() && static_cast<int>(i) < m_recentFileCount; ++i) {
        if (!files[i].empty()) {
            entries.emplace_back(RecentFileKey(static_cast<int>(entries.size()) + 1), files[i]);
        }
    }
    m_file.SetSection(kRecentFileSection, entries);
    return Save();
}

std::string CProfile::GetWindowGeometry() const
{
    return m_file.GetValue(kWindowSection, kGeometryKey).value_or("");
}

std::string CProfile::GetWindowState() const
{
    return m_file.GetValue(kWindowSection, kStateKey).value_or("");
}

std::string CProfile::SetWindowLayout(const std::string& geometry, const std::string& state)
{
    // The whole section is replaced, so any other key in it goes.
    m_file.SetSection(kWindowSection, {{kGeometryKey, geometry}, {kStateKey, state}});
    return Save();
}

std::string CProfile::Save()
{
    if (!m_writable) {
        return std::string();
    }
    CFileException error;
    std::string reason;
    try {
        if (m_file.Save(m_path, error)) {
            m_saveFailed = false;
            return std::string();
        }
        reason = error.GetErrorMessage();
    } catch (const std::bad_alloc&) {
        reason = "There is not enough memory to write " + m_path + ".";
    }
    // Only the first of a run of failures is reported; a successful save arms the message again.
    if (m_saveFailed) {
        return std::string();
    }
    m_saveFailed = true;
    return kNotSaved + reason;
}
