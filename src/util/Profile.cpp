#include "Profile.h"

#include "io/FileException.h"

#include <algorithm>
#include <new>

namespace {

const char kRecentFileSection[] = "Recent File List";
const char kWindowSection[] = "MainWindow";
const char kGeometryKey[] = "geometry";
const char kStateKey[] = "state";

// Status-bar lines: short, as the reason that fills them names the whole path.
CText NotRead(CText reason)
{
    return CText(VELLUM_TEXT("CProfile", "Settings not read, defaults in use: %1"), {reason});
}

CText NotSaved(CText reason)
{
    return CText(VELLUM_TEXT("CProfile", "Settings not saved: %1"), {reason});
}

std::string RecentFileKey(int number)
{
    return "File" + std::to_string(number);
}

std::vector<std::string> RecentFilesOf(const CProfileFile& file, int count)
{
    std::vector<std::string> files;
    for (int i = 1; i <= count; ++i) {
        files.push_back(file.GetValue(kRecentFileSection, RecentFileKey(i)).value_or(""));
    }
    return files;
}

} // namespace

CText CProfile::Load(const std::string& path, const std::string& oldPath)
{
    m_path = path;
    m_saveFailed = false;
    CFileException error;
    CProfileFile::LoadResult result;
    CText reason;
    try {
        result = m_file.Load(path, error);
        reason = error.GetErrorText();
    } catch (const std::bad_alloc&) {
        result = CProfileFile::LoadResult::Failed;
        reason = CText(VELLUM_TEXT("CProfile", "There is not enough memory to read %1."),
                       {CText::Verbatim(path)});
    }
    m_writable = result != CProfileFile::LoadResult::Failed;
    if (!m_writable) {
        return NotRead(reason);
    }
    if (result != CProfileFile::LoadResult::Missing) {
        return CText();
    }
    // An old file that cannot be read has nothing to carry over.
    CProfileFile old;
    try {
        if (old.Load(oldPath, error) != CProfileFile::LoadResult::Read) {
            return CText();
        }
    } catch (const std::bad_alloc&) {
        return CText();
    }
    const std::vector<std::string> files = RecentFilesOf(old, m_recentFileCount);
    const bool any = std::any_of(files.begin(), files.end(),
                                 [](const std::string& file) { return !file.empty(); });
    return any ? SetRecentFiles(files) : CText();
}

std::vector<std::string> CProfile::GetRecentFiles() const
{
    return RecentFilesOf(m_file, m_recentFileCount);
}

CText CProfile::SetRecentFiles(const std::vector<std::string>& files)
{
    CProfileFile::Entries entries;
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

CText CProfile::SetWindowLayout(const std::string& geometry, const std::string& state)
{
    m_file.SetSection(kWindowSection, {{kGeometryKey, geometry}, {kStateKey, state}});
    return Save();
}

CText CProfile::Save()
{
    if (!m_writable) {
        return CText();
    }
    CFileException error;
    CText reason;
    try {
        if (m_file.Save(m_path, error)) {
            m_saveFailed = false;
            return CText();
        }
        reason = error.GetErrorText();
    } catch (const std::bad_alloc&) {
        reason = CText(VELLUM_TEXT("CProfile", "There is not enough memory to write %1."),
                       {CText::Verbatim(m_path)});
    }
    if (m_saveFailed) {
        return CText();
    }
    m_saveFailed = true;
    return NotSaved(reason);
}
