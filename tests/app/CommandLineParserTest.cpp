// Which arguments select a run without a window, which reach Qt and which name files.

#include "app/CommandLineParser.h"
#include "support/EnglishText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Action = CommandLine::Action;
using Args = std::vector<std::string>;

// Prints the arguments quoted and with unprintable bytes escaped, so a failing row can be told
// from its neighbours even when its names are not UTF-8.
std::string Describe(const Args& args)
{
    return ::testing::PrintToString(args);
}

} // namespace

// Arguments that ask for no action of the program's own must leave the action at Window, with the
// file names kept in order and free of options and their values.
TEST(CommandLineParser, QtsOptionsAndFileNamesOpenWindows)
{
    struct Case
    {
        Args args;
        std::vector<std::string> files;
    };
    // Whether an option takes a value decides what is left as a file: "-style" swallows "Fusion",
    // while "-reverse" takes none, so the "a.map" after it stays a file. The first "--" is dropped
    // and ends the options, so "--info" after it is a name. A lone "-" is a name too.
    const Case cases[] = {
        {{}, {}},
        {{"a.map"}, {"a.map"}},
        {{"-style", "Fusion", "a.map"}, {"a.map"}},
        {{"-style=Fusion", "a.map"}, {"a.map"}},
        {{"--style", "Fusion", "a.map"}, {"a.map"}},
        {{"-platform", "xcb"}, {}},
        {{"-reverse", "a.map", "b.map"}, {"a.map", "b.map"}},
        {{"-geometry", "640x480", "-title", "Maps", "a.map"}, {"a.map"}},
        {{"--", "-x.map"}, {"-x.map"}},
        {{"a.map", "--", "--info", "-reverse"}, {"a.map", "--info", "-reverse"}},
        {{"-"}, {"-"}},
        // A name is bytes, valid UTF-8 or not.
        {{"lat\xe9.map", "\xff\xfe"}, {"lat\xe9.map", "\xff\xfe"}},
    };
    for (const Case& c : cases) {
        const CommandLine command = ParseCommandLine(c.args);
        EXPECT_EQ(command.action, Action::Window)
            << Describe(c.args) << ": " << command.error.English();
        EXPECT_EQ(command.files, c.files) << Describe(c.args);
        // Worked out from the arguments instead of a column in the table. This holds while no row
        // has "-platform" after "--", as another option's value or joined to its value by "=";
        // such a row would need its own expectation.
        const bool platform = std::find(c.args.begin(), c.args.end(), "-platform") != c.args.end();
        EXPECT_EQ(command.platformGiven, platform) << Describe(c.args);
    }
}

// Here a single map goes to mapPath, where a run with windows collects its names in files. Empty
// strings in a row mean that the path must stay empty.
TEST(CommandLineParser, OwnOptionsRunWithoutAWindow)
{
    struct Case
    {
        Args args;
        Action action;
        std::string map, exportPath, colors, saveColors;
        // 1 is expected wherever the row gives no mode, so the row with "--mode 0" also shows that
        // a given zero is not taken for a missing value.
        int mode;
    };
    // "--" does not serve as a value: in "--export -- -x.png a.map" the export path is "-x.png"
    // and the map "a.map". In "--export o.png -- -x.map" the value is already there, so "-x.map"
    // is the map. After "--colors", though, "--info" is taken as the value, which leaves no action
    // for "x" and makes the row a usage error.
    const Case cases[] = {
        {{"--help"}, Action::Help, "", "", "", "", 1},
        {{"-h"}, Action::Help, "", "", "", "", 1},
        {{"--version"}, Action::Version, "", "", "", "", 1},
        {{"-V"}, Action::Version, "", "", "", "", 1},
        {{"--info", "a.map"}, Action::Info, "a.map", "", "", "", 1},
        {{"--info=a.map"}, Action::Info, "a.map", "", "", "", 1},
        // The value of an option just before "--" is the name after it.
        {{"--info", "--", "-x.map"}, Action::Info, "-x.map", "", "", "", 1},
        {{"--export", "--", "-x.png", "a.map"}, Action::Export, "a.map", "-x.png", "", "", 1},
        {{"--colors", "--info", "--", "x"}, Action::Usage, "", "", "", "", 1}, // --info is a value
        {{"--export", "-", "a.map"}, Action::Export, "a.map", "-", "", "", 1},
        {{"--export=o.png", "--mode=13", "a.map"}, Action::Export, "a.map", "o.png", "", "", 13},
        {{"--export", "o.png", "--", "-x.map"}, Action::Export, "-x.map", "o.png", "", "", 1},
        {{"a.map", "--export", "o.png", "--mode", "0"},
         Action::Export,
         "a.map",
         "o.png",
         "",
         "",
         0},
        {{"-platform", "offscreen", "--export", "o.png", "a.map"},
         Action::Export,
         "a.map",
         "o.png",
         "",
         "",
         1},
        {{"--save-colors", "out.ini", "--colors", "in.ini"},
         Action::SaveColors,
         "",
         "",
         "in.ini",
         "out.ini",
         1},
        {{"--export", "o\xe9.png", "m\xff.map"},
         Action::Export,
         "m\xff.map",
         "o\xe9.png",
         "",
         "",
         1},
    };
    for (const Case& c : cases) {
        const CommandLine command = ParseCommandLine(c.args);
        EXPECT_EQ(command.action, c.action) << Describe(c.args) << ": " << command.error.English();
        // A usage error promises only its action here, so the row's other columns are fillers and
        // are not compared. The messages are covered by UsageErrorsNameTheProblem.
        if (c.action == Action::Usage) {
            continue;
        }
        EXPECT_EQ(command.mapPath, c.map) << Describe(c.args);
        EXPECT_EQ(command.exportPath, c.exportPath) << Describe(c.args);
        EXPECT_EQ(command.colorsPath, c.colors) << Describe(c.args);
        EXPECT_EQ(command.saveColorsPath, c.saveColors) << Describe(c.args);
        EXPECT_EQ(command.mode, c.mode) << Describe(c.args);
    }
}

TEST(CommandLineParser, SetColorsKeepTheirOrderAndTheirText)
{
    // The option may come with its value in the next argument or joined by "=". Either way the
    // value is split at its first "=" only: "a=b=c" gives "a" and "b=c". A bare "=" gives two
    // empty parts and is still accepted, so the parser does not judge the index or the color.
    const CommandLine command = ParseCommandLine({"--save-colors", "o.ini", "--set-color", "1=red",
                                                  "--set-color=a=b=c", "--set-color", "="});
    ASSERT_EQ(command.action, Action::SaveColors) << command.error.English();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"1", "red"}, {"a", "b=c"}, {"", ""}};
    // Comparing whole vectors also catches a changed order or a dropped or repeated entry.
    EXPECT_EQ(command.setColors, expected);
}

TEST(CommandLineParser, UsageErrorsNameTheProblem)
{
    struct Case
    {
        Args args;
        std::string error;
    };
    // Messages quote the option as typed, so "-mode" keeps its single dash, but "-h -V" is
    // reported under "--help". Short options do not combine: "-hV" is one unknown option.
    // "-reverse=" counts as having a value although nothing follows the "=", and an empty "--mode"
    // is a wrong value, not a missing one. 15 is the first mode past the top of the range. A line
    // break in an argument comes out as "\x0a", which keeps the message on one line.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"-x.map"}, "unknown option '-x.map'"},
        {{"--bogus=1", "a.map"}, "unknown option '--bogus=1'"},
        {{"-hV"}, "unknown option '-hV'"},
        {{"--export"}, "missing value after '--export'"},
        {{"--export", "o.png", "a.map", "-mode"}, "missing value after '-mode'"},
        {{"--help=1"}, "unexpected value after '--help'"},
        {{"-reverse=", "a.map"}, "unexpected value after '-reverse'"},
        {{"--export", "o.png"}, "--export needs exactly one map file"},
        {{"--export", "o.png", "a.map", "b.map"}, "--export needs exactly one map file"},
        {{"--export", "o.png", "--mode", "15", "a.map"},
         "--mode takes a view mode from 0 to 14, not '15'"},
        {{"--export", "o.png", "--mode", "", "a.map"},
         "--mode takes a view mode from 0 to 14, not ''"},
        {{"--export", "o.png", "--set-color", "ff", "a.map"},
         "--set-color takes INDEX=COLOR, not 'ff'"},
        {{"--help", "a.map"}, "--help takes nothing else"},
        {{"-h", "-V"}, "--help takes nothing else"},
        {{"--save-colors", "o.ini", "a.map"}, "--save-colors without --export takes no map file"},
        {{"--colors", "in.ini"}, "--mode, --colors and --set-color need --export or --save-colors"},
        {{""}, "an empty map file name"},
        {{"--export", "", "a.map"}, "--export needs a file name"},
        {{"--colors=", "--save-colors", "o.ini"}, "--colors needs a file name"},
        {{"--x\ny"}, "unknown option '--x\\x0ay'"},
    };
    for (const Case& c : cases) {
        const CommandLine command = ParseCommandLine(c.args);
        EXPECT_EQ(command.action, Action::Usage) << Describe(c.args);
        EXPECT_EQ(command.error, c.error) << Describe(c.args);
    }
}
