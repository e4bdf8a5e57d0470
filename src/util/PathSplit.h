#pragma once

#include <cstdint>
#include <string>

// Selectors for CPathSplit::GetPart, combined with "|".
constexpr unsigned PATH_DRIVE = 1; // drive letter with its colon, or the server of a UNC path
constexpr unsigned PATH_DIR = 2;   // directory with its trailing separator
constexpr unsigned PATH_TITLE = 4; // file name without its extension
constexpr unsigned PATH_EXT = 8;   // extension without its dot
constexpr unsigned PATH_DOT = 16;  // the dot before the extension
constexpr unsigned PATH_ALL = 31;  // the path exactly as it was split

// Cuts a path into drive, directory, title and extension and puts any selection of them back
// together. Both "\" and "/" separate directories, so Windows paths and POSIX paths split alike;
// a UNC path still has to begin with two backslashes.
class CPathSplit
{
public:
    CPathSplit() = default;

    // Replaces the stored path and recomputes every part.
    void Split(const std::string& path);
    // The selected parts, in the order drive, directory, title, dot, extension. Parts that are
    // absent add nothing.
    std::string GetPart(unsigned flags) const;

private:
    std::string m_path;
    std::int32_t m_driveStart = 0;
    std::int32_t m_driveLength = 0;
    std::int32_t m_dirStart = 0;
    std::int32_t m_dirLength = 0;
    std::int32_t m_titleStart = 0;
    std::int32_t m_titleLength = 0;
    std::int32_t m_extStart = 0;
    std::int32_t m_extLength = 0;
    // A part can be present and empty: the title of "dir/" or the extension of "name.".
    bool m_hasDrive = false;
    bool m_hasDir = false;
    bool m_hasTitle = false;
    bool m_hasExt = false;
};

// The selected parts of path; with PATH_DRIVE | PATH_DIR, the folder of a file.
std::string GetPathPart(const std::string& path, unsigned flags);
