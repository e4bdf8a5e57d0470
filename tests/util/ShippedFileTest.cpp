#include "support/TempDir.h"
#include "util/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

struct LookupCase
{
    const char* name;
    bool beside;    // PREFIX/bin/Help.txt
    bool installed; // PREFIX/share/vellum/Help.txt
    const char* expected;
};

// A document beside the program wins, as in the build tree; an installed program finds it in
// share/vellum; with neither, the path beside the program, which OpenHelpFile leaves alone.
TEST(ShippedFile, BesideTheProgramFirstThenTheInstalledShareFolder)
{
    const LookupCase cases[] = {
        {"beside only", true, false, "bin/Help.txt"},
        {"installed only", false, true, "share/vellum/Help.txt"},
        {"both", true, true, "bin/Help.txt"},
        {"neither", false, false, "bin/Help.txt"},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir prefix;
        std::filesystem::create_directories(prefix.Path("bin"));
        std::filesystem::create_directories(prefix.Path("share/vellum"));
        if (c.beside) {
            WriteFileBytes(prefix.Path("bin/Help.txt"), "beside\n");
        }
        if (c.installed) {
            WriteFileBytes(prefix.Path("share/vellum/Help.txt"), "installed\n");
        }
        EXPECT_EQ(FindShippedFile(prefix.Path("bin/"), "../share/vellum", "Help.txt"),
                  prefix.Path(c.expected));
    }
}

// A packager's folders: the documents under another data folder, counted from the program's, or
// at an absolute place.
TEST(ShippedFile, TheInstalledFolderIsCountedFromTheProgramsUnlessAbsolute)
{
    TempDir prefix;
    std::filesystem::create_directories(prefix.Path("games"));
    std::filesystem::create_directories(prefix.Path("lib/data/vellum"));
    WriteFileBytes(prefix.Path("lib/data/vellum/Help.txt"), "installed\n");
    EXPECT_EQ(FindShippedFile(prefix.Path("games/"), "../lib/data/vellum", "Help.txt"),
              prefix.Path("lib/data/vellum/Help.txt"));
    EXPECT_EQ(FindShippedFile(prefix.Path("games/"), prefix.Path("lib/data/vellum"), "Help.txt"),
              prefix.Path("lib/data/vellum/Help.txt"));
}

// A folder of the document's name is no document.
TEST(ShippedFile, AFolderIsNotADocument)
{
    TempDir prefix;
    std::filesystem::create_directories(prefix.Path("bin/Help.txt"));
    std::filesystem::create_directories(prefix.Path("share/vellum"));
    WriteFileBytes(prefix.Path("share/vellum/Help.txt"), "installed\n");
    EXPECT_EQ(FindShippedFile(prefix.Path("bin/"), "../share/vellum", "Help.txt"),
              prefix.Path("share/vellum/Help.txt"));
}

// A program that cannot tell its folder looks only in an absolute installed folder, never in the
// working folder.
TEST(ShippedFile, WithoutTheProgramsFolderOnlyAnAbsoluteFolderIsLookedIn)
{
    TempDir prefix;
    EXPECT_EQ(FindShippedFile("", prefix.Path("lib/vellum"), "vellum-window"),
              prefix.Path("lib/vellum/vellum-window"));
    EXPECT_EQ(FindShippedFile("", "../libexec/vellum", "vellum-window"), "");
}
