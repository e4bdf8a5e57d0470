#include "util/PathSplit.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PathCase
{
    const char* name;
    std::string path;
    std::string drive;
    std::string dir;
    std::string title;
    std::string dot; // "." when the extension is present, even if empty
    std::string ext;
};

class PathSplitParts : public testing::TestWithParam<PathCase>
{
};

TEST_P(PathSplitParts, SplitsIntoEachPart)
{
    const PathCase& c = GetParam();
    CPathSplit split;
    split.Split(c.path);
    EXPECT_EQ(split.GetPart(PATH_DRIVE), c.drive);
    EXPECT_EQ(split.GetPart(PATH_DIR), c.dir);
    EXPECT_EQ(split.GetPart(PATH_TITLE), c.title);
    EXPECT_EQ(split.GetPart(PATH_DOT), c.dot);
    EXPECT_EQ(split.GetPart(PATH_EXT), c.ext);
    EXPECT_EQ(split.GetPart(PATH_ALL), c.path);
    // The parts cover the path without gap or overlap.
    EXPECT_EQ(split.GetPart(PATH_DRIVE | PATH_DIR | PATH_TITLE | PATH_DOT) +
                  split.GetPart(PATH_EXT),
              c.path);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, PathSplitParts,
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
        PathCase{"Empty", "", "", "", "", "", ""}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    Posix, PathSplitParts,
    testing::Values(
        PathCase{"Program", "/usr/lib/vellum/vellum", "", "/usr/lib/vellum/", "vellum", "", ""},
        PathCase{"ConfigFile", "/home/user/.config/vellum/palette.ini", "",
                 "/home/user/.config/vellum/", "palette", ".", "ini"},
        PathCase{"Root", "/", "", "/", "", "", ""},
        PathCase{"DotInDirectory", "../maps.d/level", "", "../maps.d/", "level", "", ""},
        PathCase{"HiddenFile", "~/.profile", "", "~/", "", ".", "profile"},
        // Only two backslashes begin a UNC path.
        PathCase{"DoubleSlashIsNoServer", "//server/share", "", "//server/", "share", "", ""},
        PathCase{"UncWithSlashes", R"(\\server/share/f.txt)", R"(\\server)", "/share/", "f", ".",
                 "txt"},
        PathCase{"MixedSeparators", R"(C:/Tools\Viewer/prog.exe)", "C:", R"(/Tools\Viewer/)",
                 "prog", ".", "exe"},
        PathCase{"Utf8", "/home/jürgen/карты/straße.vmap", "", "/home/jürgen/карты/", "straße", ".",
                 "vmap"}),
    CaseName());

struct FlagsCase
{
    std::string path;
    unsigned flags;
    std::string expected;
};

TEST(PathSplit, GetPathPartJoinsTheSelectedPartsInFixedOrder)
{
    const std::string prog = R"(C:\Tools\Viewer\prog.exe)";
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
        {"/usr/lib/vellum/vellum", PATH_DRIVE | PATH_DIR, "/usr/lib/vellum/"},
        {"/usr/lib/vellum/vellum", PATH_TITLE | PATH_DOT | PATH_EXT, "vellum"},
        {"vellum", PATH_DRIVE | PATH_DIR, ""},
    };
    for (const FlagsCase& c : cases) {
        EXPECT_EQ(GetPathPart(c.path, c.flags), c.expected)
            << "path: " << c.path << ", flags: " << c.flags;
    }
}

TEST(PathSplit, EmptyPathGivesEmptyTextForEveryFlagSet)
{
    for (unsigned flags = 0; flags <= PATH_ALL; ++flags) {
        EXPECT_EQ(GetPathPart("", flags), "") << "flags: " << flags;
    }
}

TEST(PathSplit, SplitForgetsThePreviousPath)
{
    CPathSplit split;
    for (unsigned flags = 0; flags <= PATH_ALL; ++flags) {
        EXPECT_EQ(split.GetPart(flags), "") << "flags: " << flags;
    }

    split.Split(R"(\\server\share\dir\file.txt)");
    split.Split("name");
    EXPECT_EQ(split.GetPart(PATH_DRIVE), "");
    EXPECT_EQ(split.GetPart(PATH_DIR), "");
    EXPECT_EQ(split.GetPart(PATH_TITLE), "name");
    EXPECT_EQ(split.GetPart(PATH_DOT | PATH_EXT), "");
    EXPECT_EQ(split.GetPart(PATH_ALL), "name");
}

} // namespace
