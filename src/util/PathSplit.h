#pragma once

#include <cstdint>
#include <string>

// Selectors for CPathSplit::GetPart, combined with "|".
constexpr unsigned PATH_DRIVE = 1; // Windows: drive letter with its colon, or a UNC path's server
constexpr unsigned PATH_DIR = 2;   // directory with its trailing separator
constexpr unsigned PATH_TITLE = 4; // file name without its extension
constexpr unsigned PATH_EXT = 8;   // extension without its dot
constexpr unsigned PATH_DOT = 16;  // the dot before the extension
constexpr unsigned PATH_ALL = 31;  // the path exactly as it was split

// How a path is written. On this system only "/" separates folders and there are no drives: "\"
// and ":" are ordinary characters of a name ("we\ird.map"). A Windows path has a drive letter or
// the server of a UNC path (which begins with two backslashes), and both "\" and "/" separate its
// folders.
enum class PathSyntax
{
    Native,
    Windows,
};

// Cuts a path into drive, directory, title and extension and puts any selection of them back
// together.
class CPathSplit
{
public:
    explicit CPathSplit(PathSyntax syntax = PathSyntax::Native) : m_syntax(syntax) {}

    // Replaces the stored path and recomputes every part.
    void Split(const std::string& path);
    // The selected parts, in the order drive, directory, title, dot, extension. Parts that are
    // absent add nothing.
    std::string GetPart(unsigned flags) const;

private:
    PathSyntax m_syntax;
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
std::string GetPathPart(const std::string& path, unsigned flags,
                        PathSyntax syntax = PathSyntax::Native);
