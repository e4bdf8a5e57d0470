#include "PathSplit.h"

#include <cstddef>

namespace {

// In UTF-8 no byte of a multi-byte character equals '\', '/' or '.', so plain byte searches
// cannot stop inside a character.
const char kWindowsSeparators[] = "\\/";
const char kNativeSeparators[] = "/";

} // namespace

void CPathSplit::Split(const std::string& path)
{
    *this = CPathSplit(m_syntax);
    m_path = path;
    const std::size_t n = path.size();
    const bool windows = m_syntax == PathSyntax::Windows;
    const char* separators = windows ? kWindowsSeparators : kNativeSeparators;

    if (windows && n > 1) {
        if (path[1] == ':') {
            m_hasDrive = true;
            m_driveLength = 2;
        } else if (path[0] == '\\' && path[1] == '\\') {
            // The drive of a UNC path is the server alone; the share belongs to the directory.
            const std::size_t serverEnd = path.find_first_of(separators, 2);
            m_hasDrive = true;
            m_driveLength =
                static_cast<std::int32_t>(serverEnd == std::string::npos ? n : serverEnd);
        }
    }
    if (n == 0) {
        return;
    }

    const std::size_t driveEnd = static_cast<std::size_t>(m_driveLength);
    const std::size_t lastSeparator = path.find_last_of(separators);
    if (lastSeparator == std::string::npos) {
        m_hasTitle = true;
        m_titleStart = m_driveLength;
    } else if (lastSeparator >= driveEnd) {
        m_hasTitle = true;
        m_titleStart = static_cast<std::int32_t>(lastSeparator + 1);
    }
    // Otherwise the last separator lies inside the drive: a UNC path of the server alone.

    if (m_hasTitle) {
        m_titleLength = static_cast<std::int32_t>(n) - m_titleStart;
        // Only a dot inside the file name starts an extension, never one in a directory name.
        const std::size_t dot = path.rfind('.');
        if (dot != std::string::npos && dot >= static_cast<std::size_t>(m_titleStart)) {
            m_hasExt = true;
            m_extStart = static_cast<std::int32_t>(dot + 1);
            m_extLength = static_cast<std::int32_t>(n) - m_extStart;
            m_titleLength = static_cast<std::int32_t>(dot) - m_titleStart;
        }
    }

    const std::int32_t dirEnd = m_hasTitle ? m_titleStart : static_cast<std::int32_t>(n);
    if (dirEnd > m_driveLength) {
        m_hasDir = true;
        m_dirStart = m_driveLength;
        m_dirLength = dirEnd - m_driveLength;
    }
}

std::string CPathSplit::GetPart(unsigned flags) const
{
    if (flags == PATH_ALL) {
        return m_path;
    }
    std::string part;
    auto append = [&](bool selected, std::int32_t start, std::int32_t length) {
        if (selected) {
            part.append(m_path, static_cast<std::size_t>(start), static_cast<std::size_t>(length));
        }
    };
    append((flags & PATH_DRIVE) && m_hasDrive, m_driveStart, m_driveLength);
    append((flags & PATH_DIR) && m_hasDir, m_dirStart, m_dirLength);
    append((flags & PATH_TITLE) && m_hasTitle, m_titleStart, m_titleLength);
    if ((flags & PATH_DOT) && m_hasExt) {
        part += '.';
    }
    append((flags & PATH_EXT) && m_hasExt, m_extStart, m_extLength);
    return part;
}

std::string GetPathPart(const std::string& path, unsigned flags, PathSyntax syntax)
{
    CPathSplit split(syntax);
    split.Split(path);
    return split.GetPart(flags);
}
