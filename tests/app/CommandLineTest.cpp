/*
 * Runs the built program with one argument list at a time and checks what a shell user gets from
 * it: exit code, standard output and standard error. The tests keep three exit codes apart: 0 when
 * the request was answered, 1 when a file could not be read, 2 when the command line itself was
 * wrong. Input maps are encoded in memory, written into a temporary folder of the test's own, and
 * then named on the command line. Several tests are tables, whose rows share that folder and run
 * one after another.
 */
#include "MapFileWriter.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

ProgramResult Vellum(const std::vector<std::string>& args)
{
    return RunProgram(VELLUM_EXE, args);
}

// An empty part is found in any text, so it would prove nothing; a case that expects silence has
// to compare with "" instead.
bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

} // namespace

TEST(CommandLine, InfoPrintsTheHeaderTextOfEveryKindOfFile)
{
    TempDir dir;
    MapFileHeader header;
    header.width = 64;
    header.height = 32;
    // One value per cell, 64 * 32 = 2048, so that good.map is complete.
    const std::vector<std::uint32_t> cells(64 * 32, 1);
    struct Case
    {
        const char* name;
        std::string bytes;
        std::string out;
        std::string warning; // empty: no warning expected
    };
    // A well-formed file without cells. It gives "No map loaded" as plain text does, but with no
    // warning, since the file is a map file.
    MapFileHeader empty = header;
    empty.width = 0;
    // cut.map holds 3 of the 2048 cells and no end tag, yet its size is still printed, because
    // that comes from the header. A warning leaves the exit code at 0.
    const Case cases[] = {
        {"good.map", EncodeMapFile(header, cells), "MapSize=64 x 32\n", ""},
        {"cut.map", EncodeMapFile(header, {1, 2, 3}, false), "MapSize=64 x 32\n", "ends early"},
        {"text.map", "just some text\n", "No map loaded\n", "is not a map file"},
        {"empty.map", "", "No map loaded\n", "is not a map file"},
        {"nocells.map", EncodeMapFile(empty, {}), "No map loaded\n", ""},
    };
    for (const Case& c : cases) {
        const std::string path = dir.Path(c.name);
        WriteFileBytes(path, c.bytes);
        const ProgramResult result = Vellum({"--info", path});
        EXPECT_EQ(result.exitCode, 0) << c.name;
        EXPECT_EQ(result.out, c.out) << c.name;
        if (c.warning.empty()) {
            EXPECT_EQ(result.err, "") << c.name;
        } else {
            // The warning has to name the file as well as the trouble.
            EXPECT_TRUE(Contains(result.err, c.warning) && Contains(result.err, path))
                << c.name << ": " << result.err;
        }
    }
}

TEST(CommandLine, InfoFailsWithTheReasonWhenTheFileCannotBeRead)
{
    TempDir dir;
    struct Case
    {
        std::string path;
        std::string message;
    };
    // Three ways to fail: no such file, a folder in place of a file, and a file that opens but
    // cannot be read. Reading /proc/self/mem from its start fails with an I/O error on Linux,
    // because nothing is mapped at address 0.
    const Case cases[] = {
        {dir.Path("missing.map"), dir.Path("missing.map") + " was not found."},
        {dir.Dir(), "Access to " + dir.Dir() + " was denied."},
        {"/proc/self/mem", "I/O error was reported while accessing /proc/self/mem"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = Vellum({"--info", c.path});
        EXPECT_EQ(result.exitCode, 1) << c.path;
        EXPECT_EQ(result.out, "") << c.path;
        EXPECT_TRUE(Contains(result.err, c.message)) << result.err;
    }
}

TEST(CommandLine, UsageErrorsExitWithTwoAndOneLineNamingTheProblem)
{
    struct Case
    {
        std::vector<std::string> args;
        std::string problem;
    };
    // A value that is there but empty, as in "--export=" or a "" argument, is told apart from a
    // value that is missing, and each has its own message.
    const Case cases[] = {
        {{"--mode", "3"}, "--mode, --colors and --set-color need --export or --save-colors"},
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x.map"}, "unknown option '-x.map'"},
        {{"--info"}, "missing value after '--info'"},
        {{"--info", "a.map", "b.map"}, "--info takes one map file and no other option"},
        {{"--version", "x"}, "--version takes nothing else"},
        {{"--info", ""}, "--info needs a file name"},
        {{"--export=", "a.map"}, "--export needs a file name"},
        {{"--save-colors", ""}, "--save-colors needs a file name"},
        {{"--export", "o.png", ""}, "an empty map file name"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = Vellum(c.args);
        EXPECT_EQ(result.exitCode, 2) << ::testing::PrintToString(c.args);
        // The whole of standard error is compared, so any further line fails the test.
        EXPECT_EQ(result.err, "vellum: " + c.problem + "\nTry 'vellum --help'.\n");
        EXPECT_EQ(result.out, "");
    }
}

TEST(CommandLine, ShortFormsAndValuesAfterAnEqualsSign)
{
    TempDir dir;
    MapFileHeader header;
    header.width = 3;
    header.height = 2;
    const std::string map = dir.Path("a.map");
    WriteFileBytes(map, EncodeMapFile(header, std::vector<std::uint32_t>(6, 1)));
    struct Case
    {
        std::vector<std::string> args;
        std::string out;
    };
    // A single dash before the long name works too: "-info" is read as "--info", while "-x.map"
    // above is an unknown option.
    const Case cases[] = {
        {{"-V"}, "vellum " VELLUM_VERSION "\n"},
        {{"--info=" + map}, "MapSize=3 x 2\n"},
        {{"-info", map}, "MapSize=3 x 2\n"},
    };
    for (const Case& c : cases) {
        const ProgramResult result = Vellum(c.args);
        EXPECT_EQ(result.exitCode, 0) << ::testing::PrintToString(c.args) << result.err;
        EXPECT_EQ(result.out, c.out);
    }
    const ProgramResult help = Vellum({"-h"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(Contains(help.out, "--info MAP"));
}

TEST(CommandLine, HelpAndVersion)
{
    const ProgramResult help = Vellum({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(Contains(help.out, "--info MAP"));

    const ProgramResult version = Vellum({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.out, "vellum " VELLUM_VERSION "\n");
}

TEST(CommandLine, TheExampleMapsOpen)
{
    for (const char* name : {"terrain.map", "codes16.map"}) {
        const ProgramResult result =
            Vellum({"--info", std::string(VELLUM_EXAMPLES_DIR) + "/" + name});
        EXPECT_EQ(result.exitCode, 0) << name;
        EXPECT_TRUE(Contains(result.out, "MapSize=")) << name;
        // Silence here means that both maps are read to their end without a warning.
        EXPECT_EQ(result.err, "") << name;
    }
}

// "--" ends the options, also right after one that takes a value: the value is the name after it.
TEST(CommandLine, AValueAfterTheEndOfTheOptionsMayLookLikeAnOption)
{
    TempDir dir;
    MapFileHeader header;
    header.width = 3;
    header.height = 2;
    WriteFileBytes(dir.Path("-x.map"), EncodeMapFile(header, std::vector<std::uint32_t>(6, 1)));
    struct Case
    {
        std::string args;
        std::string out;
        // Null for the cases that only print.
        const char* written; // the file it writes, if any
    };
    // With two names after "--", the first is the option's value and the second the map: -x.png is
    // written from -x.map.
    const Case cases[] = {
        {"--info -- -x.map", "MapSize=3 x 2\n", nullptr},
        {"-info -- -x.map", "MapSize=3 x 2\n", nullptr},
        {"--export -- -x.png -x.map", "", "-x.png"},
        {"--save-colors -- -c.ini", "", "-c.ini"},
    };
    for (const Case& c : cases) {
        // The shell changes into the folder first, because a full path starts with a slash and
        // would not look like an option. The arguments stay unquoted so that the shell splits
        // them, and exec makes the exit code the program's own. VELLUM_EXE must be an absolute
        // path to be found after the cd.
        const ProgramResult result = RunProgram(
            "/bin/sh", {"-c", "cd '" + dir.Dir() + "' && exec '" VELLUM_EXE "' " + c.args});
        EXPECT_EQ(result.exitCode, 0) << c.args << ": " << result.err;
        EXPECT_EQ(result.out, c.out) << c.args;
        if (c.written) {
            EXPECT_TRUE(std::filesystem::exists(dir.Path(c.written))) << c.args;
        }
    }
}
