/*
 * Parses the file into a list of sections and writes that list back. Section names are unescaped
 * while loading, but keys and values stay as written and are unescaped only when GetValue looks at
 * them, which lets unused entries pass through Save unchanged. SetSection escapes what it is
 * given, so the stored lines have one form wherever they came from. Comments and blank lines are
 * not stored and do not survive a save.
 */
#include "ProfileFile.h"

#include "AsciiText.h"
#include "SettingsText.h"
#include "io/StdioFile.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace {

// The section of keys outside any section, in the file and in the store.
const char kTopSectionInFile[] = "General";

// The section named by the text of a header line between "[" and "]".
std::string SectionName(const std::string& header)
{
    // The top section is matched in any letter case and becomes the empty name. A real section of
    // that name carries a "%" in the file, which is dropped here: "%general" gives "general".
    if (EqualIgnoringCase(header, kTopSectionInFile)) {
        return std::string();
    }
    if (EqualIgnoringCase(header, std::string("%") + kTopSectionInFile)) {
        return header.substr(1);
    }
    return UnescapeSettingsKey(header);
}

// The inverse of SectionName. Without the added "%", a section really named "General" would merge
// with the keys outside any section on the next load.
std::string SectionHeader(const std::string& name)
{
    if (name.empty()) {
        return kTopSectionInFile;
    }
    if (EqualIgnoringCase(name, kTopSectionInFile)) {
        return "%" + name;
    }
    return EscapeSettingsKey(name);
}

// The line up to a comment: a ";" outside quotes starts one, as does "#" nowhere.
std::string WithoutComment(const std::string& line)
{
    bool inQuotes = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        // Skips the escaped character too, so that \" does not toggle the quotes and \; does not
        // start a comment.
        if (line[i] == '\\') {
            ++i;
        } else if (line[i] == '"') {
            inQuotes = !inQuotes;
        } else if (line[i] == ';' && !inQuotes) {
            return line.substr(0, i);
        }
    }
    return line;
}

// Makes each missing folder of the path, for the user alone; what cannot be made shows when the
// file is written.
void MakeFoldersOf(const std::string& path)
{
    // Starts after a leading "/" and stops at the last one: "/a/b/c.ini" makes "/a" and "/a/b",
    // never the file name. An existing folder just makes mkdir fail, which is ignored.
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        ::mkdir(path.substr(0, slash).c_str(), 0700);
    }
}

} // namespace

CProfileFile::LoadResult CProfileFile::Load(const std::string& path, CFileException& error)
{
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead, &error)) {
        struct stat st;
        if (error.GetCause() == CFileException::fileNotFound) {
            return LoadResult::Missing;
        }
        if (error.GetCause() == CFileException::notRegularFile && ::stat(path.c_str(), &st) == 0 &&
            (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode))) {
            return LoadResult::NotAFile;
        }
        return LoadResult::Failed;
    }
    std::vector<Section> sections(1); // keys before the first header are outside any section
    std::string line;
    try {
        while (file.ReadString(line)) {
            line = Trimmed(WithoutComment(line));
            if (line.empty()) {
                continue;
            }
            if (line[0] == '[') {
                // Without a "]" the count passed to substr is huge and is cut to the line's end,
                // so "[abc" names the section "abc".
                const std::size_t close = line.find(']');
                sections.push_back({SectionName(Trimmed(line.substr(1, close - 1))), {}});
                continue;
            }
            // The first "=" divides the line, so later ones belong to the value. A line without
            // any is dropped.
            const std::size_t equals = line.find('=');
            if (equals != std::string::npos) {
                sections.back().lines.emplace_back(Trimmed(line.substr(0, equals)),
                                                   line.substr(equals + 1));
            }
        }
    } catch (const CFileException& thrown) {
        error = thrown;
        return LoadResult::Failed;
    }
    // Replaced only after the whole file was read; an error halfway leaves the old sections in
    // place.
    m_sections = std::move(sections);
    return LoadResult::Read;
}

bool CProfileFile::Save(const std::string& path, CFileException& error) const
{
    MakeFoldersOf(path);
    CStdioFile file;
    if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::modeReplace, &error)) {
        return false;
    }
    try {
        bool first = true;
        for (const Section& section : m_sections) {
            // SetSection with no entries leaves an empty section in the list; skipping it here is
            // what removes it from the file.
            if (section.lines.empty()) {
                continue;
            }
            file.WriteString((first ? "[" : "\n[") + SectionHeader(section.name) + "]\n");
            first = false;
            for (const auto& [key, value] : section.lines) {
                file.WriteString(key + "=" + value + "\n");
            }
        }
        // Closed inside the try, so that an exception from closing also makes the save fail.
        file.Close();
    } catch (const CFileException& thrown) {
        error = thrown;
        return false;
    }
    return true;
}

std::optional<std::string> CProfileFile::GetValue(const std::string& section,
                                                  const std::string& key) const
{
    // There is no early exit, as the last match decides. If that one is a list or another non-text
    // value, the result is empty even when an earlier one was text.
    std::optional<std::string> value;
    for (const Section& s : m_sections) {
        if (s.name != section) {
            continue;
        }
        for (const auto& [written, text] : s.lines) {
            if (UnescapeSettingsKey(written) == key) {
                value = UnescapeSettingsValue(text);
            }
        }
    }
    return value;
}

void CProfileFile::SetSection(const std::string& section, const Entries& entries)
{
    Section replacement{section, {}};
    for (const auto& [key, value] : entries) {
        replacement.lines.emplace_back(EscapeSettingsKey(key), EscapeSettingsValue(value));
    }
    // In the place of its first appearance, or at the end.
    auto first = std::find_if(m_sections.begin(), m_sections.end(),
                              [&](const Section& s) { return s.name == section; });
    // Counts the sections before the first match. None of them is erased, so the index stays
    // right: setting A in A, B, A, C gives A, B, C.
    const std::size_t at = static_cast<std::size_t>(first - m_sections.begin());
    m_sections.erase(std::remove_if(m_sections.begin(), m_sections.end(),
                                    [&](const Section& s) { return s.name == section; }),
                     m_sections.end());
    m_sections.insert(m_sections.begin() +
                          static_cast<std::ptrdiff_t>(std::min(at, m_sections.size())),
                      std::move(replacement));
}
