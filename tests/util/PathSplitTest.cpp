/*
 * Cuts paths into drive, folder, title, dot and extension and compares the pieces with tables
 * written by hand. Two parameterized suites, one for each path syntax, hand their rows to a shared
 * helper that splits the path once and checks the parts singly and joined. The plain tests cover
 * what a row cannot show: combinations of part flags, the empty path under each flag set, and one
 * splitter used for several paths in turn.
 */
#include "util/PathSplit.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// For a row to pass, its five parts joined must give back the path, so a character belongs to
// exactly one part.
struct PathCase
{
    const char* name;
    std::string path;
    // Holds the colon with the character before it, or the two backslashes and the server name;
    // empty in each native row.
    std::string drive;
    // Where not empty, it ends with the path's last separator, so the title starts right behind
    // it.
    std::string dir;
    std::string title;
    std::string dot; // "." when the extension is present, even if empty
    // Without the dot: "file." has "." in dot and nothing here, while "file" has nothing in
    // either, and dot alone tells the two apart.
    std::string ext;
};

// EXPECT rather than ASSERT, so a single wrong part still lets the others be reported for the same
// path.
void ExpectParts(const PathCase& c, PathSyntax syntax)
{
    CPathSplit split(syntax);
    split.Split(c.path);
    EXPECT_EQ(split.GetPart(PATH_DRIVE), c.drive);
    EXPECT_EQ(split.GetPart(PATH_DIR), c.dir);
    EXPECT_EQ(split.GetPart(PATH_TITLE), c.title);
    EXPECT_EQ(split.GetPart(PATH_DOT), c.dot);
    EXPECT_EQ(split.GetPart(PATH_EXT), c.ext);
    // The whole comes back as it went in, mixed separators included: splitting cuts the text and
    // normalizes nothing.
    EXPECT_EQ(split.GetPart(PATH_ALL), c.path);
    // The parts cover the path without gap or overlap.
    EXPECT_EQ(split.GetPart(PATH_DRIVE | PATH_DIR | PATH_TITLE | PATH_DOT) +
                  split.GetPart(PATH_EXT),
              c.path);
}

// A fixture for each syntax lets the same path stand in both tables with different results:
// "C:file.txt" has the drive "C:" here, but the title "C:file" in NativePathParts.
class WindowsPathParts : public testing::TestWithParam<PathCase>
{
};

TEST_P(WindowsPathParts, SplitsIntoEachPart)
{
    ExpectParts(GetParam(), PathSyntax::Windows);
}

class NativePathParts : public testing::TestWithParam<PathCase>
{
};

TEST_P(NativePathParts, SplitsIntoEachPart)
{
    ExpectParts(GetParam(), PathSyntax::Native);
}

// The last separator ends the folder, and the last dot behind it starts the extension, so the dot
// in C:\dir.d\file counts for nothing. Slash and backslash both separate, yet a server name needs
// two leading backslashes and then runs to the next separator of either kind.
INSTANTIATE_TEST_SUITE_P(
    Windows, WindowsPathParts,
    testing::Values(
        PathCase{"Full", R"(C:\Tools\Viewer\prog.exe)", "C:", R"(\Tools\Viewer\)", "prog", ".",
                 "exe"},
        PathCase{"Unc", R"(\\server\share\dir\file.txt)", R"(\\server)", R"(\share\dir\)", "file",
                 ".", "txt"},
        PathCase{"UncServerOnly", R"(\\server)", R"(\\server)", "", "", "", ""},
        PathCase{"UncServerAndSeparator", R"(\\server\)", R"(\\server)", R"(\)", "", "", ""},
        PathCase{"UncPrefixOnly", R"(\\)", R"(\\)", "", "", "", ""},
        PathCase{"DriveRelative", "C:file.txt", "C:", "", "file", ".", "txt"},
        PathCase{"DriveOnly", "C:", "C:", "", "", "", ""},
        PathCase{"AnyCharacterBeforeTheColon", "1:x", "1:", "", "x", "", ""},
        PathCase{"DotInDirectory", R"(C:\dir.d\file)", "C:", R"(\dir.d\)", "file", "", ""},
        PathCase{"NameOnly", "file.txt", "", "", "file", ".", "txt"},
        PathCase{"SingleCharacter", "a", "", "", "a", "", ""},
        PathCase{"DirectoryOnly", R"(C:\dir\)", "C:", R"(\dir\)", "", "", ""},
        PathCase{"SeparatorOnly", R"(\)", "", R"(\)", "", "", ""},
        PathCase{"DotFile", ".profile", "", "", "", ".", "profile"},
        PathCase{"TrailingDot", "file.", "", "", "file", ".", ""},
        PathCase{"LastDotStartsTheExtension", "archive.tar.gz", "", "", "archive.tar", ".", "gz"},
        PathCase{"Empty", "", "", "", "", "", ""},
        PathCase{"UncWithSlashes", R"(\\server/share/f.txt)", R"(\\server)", "/share/", "f", ".",
                 "txt"},
        PathCase{"MixedSeparators", R"(C:/Tools\Viewer/prog.exe)", "C:", R"(/Tools\Viewer/)",
                 "prog", ".", "exe"},
        // A Windows folder may be written with slashes too; two of them begin no server.
        PathCase{"DoubleSlashIsNoServer", "//server/share", "", "//server/", "share", "", ""}),
    CaseName());

// Only "/" separates: a\b/c.d\e gives the folder a\b/, the title c and the extension d\e. Cutting
// byte by byte leaves UTF-8 names whole, since no byte of a multibyte character equals "/" or ".".
INSTANTIATE_TEST_SUITE_P(
    Native, NativePathParts,
    testing::Values(
        PathCase{"Program", "/usr/lib/vellum/vellum", "", "/usr/lib/vellum/", "vellum", "", ""},
        PathCase{"ConfigFile", "/home/user/.config/vellum/palette.ini", "",
                 "/home/user/.config/vellum/", "palette", ".", "ini"},
        PathCase{"Root", "/", "", "/", "", "", ""},
        PathCase{"DotInDirectory", "../maps.d/level", "", "../maps.d/", "level", "", ""},
        PathCase{"HiddenFile", "~/.profile", "", "~/", "", ".", "profile"},
        PathCase{"DoubleSlash", "//server/share", "", "//server/", "share", "", ""},
        PathCase{"Utf8", "/home/jürgen/карты/straße.vmap", "", "/home/jürgen/карты/", "straße", ".",
                 "vmap"},
        // Here "\" and ":" are characters of a name like any other.
        PathCase{"BackslashInAName", R"(/maps/we\ird.map)", "", "/maps/", R"(we\ird)", ".", "map"},
        PathCase{"BackslashesOnly", R"(\\server\share\f.txt)", "", "", R"(\\server\share\f)", ".",
                 "txt"},
        PathCase{"BackslashInAFolder", R"(a\b/c.d\e)", "", R"(a\b/)", "c", ".", R"(d\e)"},
        PathCase{"ColonIsNoDrive", "C:file.txt", "", "", "C:file", ".", "txt"},
        PathCase{"ColonInAFolder", "/mnt/c:/x.map", "", "/mnt/c:/", "x", ".", "map"}),
    CaseName());

struct FlagsCase
{
    std::string path;
    // PATH_ bits joined with "|"; 0 selects nothing and gives empty text even for a full path.
    unsigned flags;
    std::string expected;
    // Comes last with a default, so a row of three values is a Windows path and native rows add a
    // fourth.
    PathSyntax syntax = PathSyntax::Windows;
};

// Parts left out leave no mark and nothing is put between the rest: title and extension without
// the dot give "progexe", drive and title give "C:prog".
TEST(PathSplit, GetPathPartJoinsTheSelectedPartsInFixedOrder)
{
    const std::string prog = R"(C:\Tools\Viewer\prog.exe)";
    constexpr PathSyntax kNative = PathSyntax::Native;
    const std::vector<FlagsCase> cases = {
        {prog, PATH_DRIVE | PATH_DIR, R"(C:\Tools\Viewer\)"},
        {prog, PATH_TITLE | PATH_DOT | PATH_EXT, "prog.exe"},
        {prog, PATH_TITLE | PATH_EXT, "progexe"},
        {prog, PATH_TITLE | PATH_DOT, "prog."},
        {prog, PATH_DRIVE | PATH_TITLE, "C:prog"},
        {prog, PATH_DIR | PATH_EXT, R"(\Tools\Viewer\exe)"},
        {prog, 0, ""},
        {prog, PATH_ALL, prog},
        {R"(\\server\share\dir\file.txt)", PATH_DRIVE | PATH_DIR, R"(\\server\share\dir\)"},
        {R"(C:\dir\)", PATH_DRIVE | PATH_DIR | PATH_TITLE, R"(C:\dir\)"},
        {R"(C:\dir.d\file)", PATH_TITLE | PATH_DOT | PATH_EXT, "file"},
        {".profile", PATH_TITLE | PATH_DOT | PATH_EXT, ".profile"},
        {"/usr/lib/vellum/vellum", PATH_DRIVE | PATH_DIR, "/usr/lib/vellum/", kNative},
        {"/usr/lib/vellum/vellum", PATH_TITLE | PATH_DOT | PATH_EXT, "vellum", kNative},
        {"vellum", PATH_DRIVE | PATH_DIR, "", kNative},
        {R"(/maps/we\ird.map)", PATH_TITLE | PATH_DOT | PATH_EXT, R"(we\ird.map)", kNative},
        {R"(/opt/a\b/vellum)", PATH_DRIVE | PATH_DIR, R"(/opt/a\b/)", kNative},
    };
    for (const FlagsCase& c : cases) {
        // All rows fail at this one statement, so the path and flags are printed to tell which one
        // did.
        EXPECT_EQ(GetPathPart(c.path, c.flags, c.syntax), c.expected)
            << "path: " << c.path << ", flags: " << c.flags;
    }
    // This system's syntax unless told otherwise.
    EXPECT_EQ(GetPathPart(R"(/maps/we\ird.map)", PATH_TITLE | PATH_DOT | PATH_EXT),
              R"(we\ird.map)");
}

TEST(PathSplit, EmptyPathGivesEmptyTextForEveryFlagSet)
{
    // A subset of PATH_ALL's bits is a number no larger than PATH_ALL, so counting up meets every
    // combination.
    for (unsigned flags = 0; flags <= PATH_ALL; ++flags) {
        EXPECT_EQ(GetPathPart("", flags, PathSyntax::Windows), "") << "flags: " << flags;
        EXPECT_EQ(GetPathPart("", flags, PathSyntax::Native), "") << "flags: " << flags;
    }
}

TEST(PathSplit, SplitForgetsThePreviousPath)
{
    // Before its first Split, a splitter must answer like one that was given an empty path.
    CPathSplit split(PathSyntax::Windows);
    for (unsigned flags = 0; flags <= PATH_ALL; ++flags) {
        EXPECT_EQ(split.GetPart(flags), "") << "flags: " << flags;
    }

    // The path with every part goes first. "name" has only a title, so a drive, folder or
    // extension left behind would show in the checks below.
    split.Split(R"(\\server\share\dir\file.txt)");
    split.Split("name");
    EXPECT_EQ(split.GetPart(PATH_DRIVE), "");
    EXPECT_EQ(split.GetPart(PATH_DIR), "");
    EXPECT_EQ(split.GetPart(PATH_TITLE), "name");
    EXPECT_EQ(split.GetPart(PATH_DOT | PATH_EXT), "");
    EXPECT_EQ(split.GetPart(PATH_ALL), "name");
}

} // namespace
