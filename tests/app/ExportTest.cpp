/*
 * Exports maps through the built program and reads the pictures back pixel by pixel, to check the
 * view modes, the palette options, the failures and standard output. WriteMap makes an input file,
 * Vellum runs the program on it, and ReadPng with TextColourAt turns the result into colours to
 * compare. Two byte orders meet here: the palette's COLORREF values keep red in the low byte,
 * while pixels and option texts are RRGGBB, so expected values go through SwapRedBlue wherever red
 * and blue differ. In the tables the rows share one folder and output name, so leftovers must be
 * removed or ruled out between runs.
 */
#include "MapFileWriter.h"
#include "render/Color.h"
#include "render/Palette.h"
#include "render/PaletteFile.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// POSIX leaves it to the program to declare this; the terminal test passes it on so that the child
// gets the same environment.
extern char** environ;

namespace {

ProgramResult Vellum(const std::vector<std::string>& args)
{
    return RunProgram(VELLUM_EXE, args);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

// Returns the path of the written map. The cells go row by row and may be fewer than width *
// height; with endTag false as well, the file is one that was cut short.
std::string WriteMap(const TempDir& dir, const std::string& name, int width, int height,
                     const std::vector<std::uint32_t>& cells, bool endTag = true)
{
    MapFileHeader header;
    header.width = width;
    header.height = height;
    const std::string path = dir.Path(name);
    WriteFileBytes(path, EncodeMapFile(header, cells, endTag));
    return path;
}

// A file that is missing or cannot be decoded gives a null image of size 0 x 0, so tests check the
// size before they read pixels.
QImage ReadPng(const std::string& path)
{
    return QImage(QString::fromStdString(path));
}

// A pixel in the 0xRRGGBB text form, so it compares with SwapRedBlue of a COLORREF.
std::uint32_t TextColourAt(const QImage& image, int x, int y)
{
    // Alpha is dropped. Red 0x00, green 0x5A and blue 0x78 give 0x005A78, which is
    // SwapRedBlue(0x785A00).
    const QRgb p = image.pixel(x, y);
    return static_cast<std::uint32_t>(qRed(p)) << 16 | static_cast<std::uint32_t>(qGreen(p)) << 8 |
           static_cast<std::uint32_t>(qBlue(p));
}

// The expected bytes come from the palette code called directly in the test, not from the program
// under test. They are read before dir goes out of scope.
std::string DefaultPaletteFile()
{
    TempDir dir;
    const std::string path = dir.Path("default.ini");
    EXPECT_TRUE(SavePaletteFile(path, CMapPalette()));
    return ReadFileBytes(path);
}

// In the text form, not as COLORREF: there 0xFF0000 would be blue.
constexpr std::uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

} // namespace

TEST(Export, ModeZeroDrawsOnePixelPerCellInTheDefaultColours)
{
    TempDir dir;
    // Six different cells in two rows, so a picture with rows and columns exchanged would show.
    const std::string map = WriteMap(dir, "small.map", 3, 2, {0, 1, 2, 3, 4, 5});
    const std::string png = dir.Path("out.png");
    const ProgramResult result = Vellum({"--export", png, "--mode", "0", map});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");

    const QImage image = ReadPng(png);
    ASSERT_EQ(image.width(), 3);
    ASSERT_EQ(image.height(), 2);
    // The default main colours of 0..5; entry 3 is the one whose red and blue differ.
    const COLORREF expected[] = {0xC0D0C0, 0xC8D8C8, 0xD0E0D0, 0x785A00, 0xE0F0E0, 0xE8F8E8};
    for (int i = 0; i < 6; ++i) {
        // Cell 4 is at x = 4 % 3 = 1, y = 4 / 3 = 1.
        EXPECT_EQ(TextColourAt(image, i % 3, i / 3), SwapRedBlue(expected[i])) << "cell " << i;
    }
}

TEST(Export, LabelledSquaresHaveAFrameAndABlackLabel)
{
    TempDir dir;
    const std::string map = WriteMap(dir, "one.map", 1, 1, {5});
    const std::string png = dir.Path("out.png");
    ASSERT_EQ(Vellum({"--export", png, "--mode", "13", map}).exitCode, 0);

    const QImage image = ReadPng(png);
    // One square of 12 pixels with a frame of 2 on each side: 12 + 2 + 2 = 16.
    ASSERT_EQ(image.width(), 16);
    ASSERT_EQ(image.height(), 16);
    const std::uint32_t frame = SwapRedBlue(kBackgroundColor);
    // The default main colour of entry 5, the value of the map's only cell.
    const std::uint32_t cell = SwapRedBlue(0xE8F8E8);
    int black = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const std::uint32_t colour = TextColourAt(image, x, y);
            // The square takes up 2 to 13 in both directions; everything outside that is frame.
            if (x < 2 || x >= 14 || y < 2 || y >= 14) {
                EXPECT_EQ(colour, frame) << x << "," << y;
            } else if (colour == 0) {
                // Black can only be the label here, since neither the frame nor this cell's colour
                // is black.
                ++black;
            } else {
                EXPECT_EQ(colour, cell) << x << "," << y;
            }
        }
    }
    EXPECT_GT(black, 0);
    // Half of the square's 144 pixels is 72.
    EXPECT_LT(black, 12 * 12 / 2); // a label, not a filled cell
}

TEST(Export, PaletteOptionsApplyTheFileFirstThenEachEntryInOrder)
{
    TempDir dir;
    const std::string map = WriteMap(dir, "two.map", 2, 1, {10, 3});
    const std::string colours = dir.Path("in.ini");
    WriteFileBytes(colours, "[Colors]\r\na=00ff00\r\n"); // every other entry becomes black
    const std::string png = dir.Path("out.png");
    // Entry 10 is grey and reads the same in both byte orders; entry 3 becomes 0x005A78.
    const std::uint32_t default10 = 0xD0D0D0, default3 = SwapRedBlue(0x785A00);
    struct Case
    {
        std::vector<std::string> options;
        std::uint32_t cell10, cell3; // text form
    };
    // Indexes are hexadecimal: "a" and "0a" are entry 10, and "10a" is 266, whose low 8 bits are
    // 10 again. Of two settings for one entry the later wins. The last two rows expect the same
    // result because the file is applied before every --set-color, wherever it stands on the
    // command line; cell3 is 0 there because the file does not list entry 3.
    const Case cases[] = {
        {{}, default10, default3},
        {{"--set-color", "0a=ff0000"}, kRed, default3},
        {{"--set-color", "10a=ff0000"}, kRed, default3},   // only the index's low 8 bits count
        {{"--set-color", "a="}, 0, default3},              // no colour digits: black
        {{"--set-color", "=ff0000"}, default10, default3}, // no index: nothing changes
        {{"--set-color", "a=ff0000", "--set-color", "a=0000ff"}, kBlue, default3},
        {{"--colors", colours}, kGreen, 0},
        {{"--colors", colours, "--set-color", "a=ff0000"}, kRed, 0},
        {{"--set-color", "a=ff0000", "--colors", colours}, kRed, 0},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--export", png, "--mode", "0"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        args.push_back(map);
        const std::string what = ::testing::PrintToString(c.options);
        // Without this, a run that wrote nothing would be judged by the picture of the case
        // before.
        std::filesystem::remove(png);
        const ProgramResult result = Vellum(args);
        ASSERT_EQ(result.exitCode, 0) << what << result.err;
        const QImage image = ReadPng(png);
        // Stops the test before pixels are read from an image that did not load.
        ASSERT_EQ(image.size(), QSize(2, 1)) << what;
        EXPECT_EQ(TextColourAt(image, 0, 0), c.cell10) << what;
        EXPECT_EQ(TextColourAt(image, 1, 0), c.cell3) << what;
    }
}

TEST(Export, SaveColorsWritesThePaletteAfterTheOtherOptions)
{
    TempDir dir;
    const std::string map = WriteMap(dir, "one.map", 1, 1, {0});
    const std::string saved = dir.Path("saved.ini"), png = dir.Path("out.png");
    const std::string defaults = DefaultPaletteFile();
    std::string redZero = defaults;
    // The searched text is 12 characters long: 8 for the entry and 2 for each line end. The
    // leading line end ties the match to a whole key, as "0=" alone would also fit the end of a
    // longer key such as "10=".
    redZero.replace(redZero.find("\r\n0=c0d0c0\r\n"), 12, "\r\n0=ff0000\r\n");
    struct Case
    {
        std::vector<std::string> args;
        std::string file;
    };
    // Saving a palette alone needs no map. The second row names the file before --set-color and
    // the third after it, yet both save the changed entry, so saving comes last whatever the
    // order.
    const Case cases[] = {
        {{"--save-colors", saved}, defaults},
        {{"--save-colors", saved, "--set-color", "0=ff0000"}, redZero},
        {{"--export", png, "--set-color", "0=ff0000", "--save-colors", saved, map}, redZero},
    };
    for (const Case& c : cases) {
        const std::string what = ::testing::PrintToString(c.args);
        std::filesystem::remove(saved);
        const ProgramResult result = Vellum(c.args);
        ASSERT_EQ(result.exitCode, 0) << what << result.err;
        EXPECT_EQ(ReadFileBytes(saved), c.file) << what;
    }
    // Only the last case exports, so this is its picture: the cell of value 0 is drawn in the
    // colour that was saved.
    EXPECT_EQ(TextColourAt(ReadPng(png), 0, 0), kRed);
}

TEST(Export, FailuresExitWithTheirCodeAndWriteNoPicture)
{
    TempDir dir;
    const std::string map = WriteMap(dir, "good.map", 2, 2, {1, 2, 3, 4});
    const std::string noCells = WriteMap(dir, "nocells.map", 0, 5, {});
    const std::string text = dir.Path("text.map");
    WriteFileBytes(text, "just some text\n");
    // Kept apart from the input files, so that one look at whether the folder is empty covers
    // everything a failed run could leave behind.
    const std::filesystem::path out = dir.Path("out");
    std::filesystem::create_directory(out);
    const std::string png = (out / "out.png").string();
    struct Case
    {
        std::vector<std::string> args;
        int exitCode;
        std::string message; // part of what stderr says
    };
    // Code 2 is for a wrong command line, code 1 for a file or map that gives no picture. Mode 14
    // shows the border: it is a valid number but draws nothing, hence 1, while 15 and -1 are out
    // of range, hence 2. In "aff0000" the equals sign is missing.
    const Case cases[] = {
        {{"--export", png, "--bogus", map}, 2, "unknown option '--bogus'"},
        {{"--export", png, map, "--mode"}, 2, "missing value after '--mode'"},
        {{"--export", png, "--mode", "15", map}, 2, "--mode takes"},
        {{"--export", png, "--mode", "-1", map}, 2, "--mode takes"},
        {{"--export", png, "--set-color", "aff0000", map}, 2, "--set-color takes"},
        {{"--export", png, "--mode", "14", map}, 1, "no picture"},
        {{"--export", png, text}, 1, "is not a map file"},
        {{"--export", png, noCells}, 1, "no picture"},
        {{"--export", png, "--colors", dir.Path("missing.ini"), map}, 1, "missing.ini"},
        {{"--export", png, dir.Path("missing.map")}, 1, "missing.map"},
    };
    for (const Case& c : cases) {
        const std::string what = ::testing::PrintToString(c.args);
        const ProgramResult result = Vellum(c.args);
        EXPECT_EQ(result.exitCode, c.exitCode) << what;
        EXPECT_TRUE(Contains(result.err, c.message)) << what << ": " << result.err;
        // Nothing at all, not even a half-written file beside the picture's name.
        EXPECT_TRUE(std::filesystem::is_empty(out)) << what;
    }

    // The folder of the target does not exist; the export must fail and name the path, not create
    // the folder.
    const std::string unreachable = dir.Path("missing/out.png");
    const ProgramResult result = Vellum({"--export", unreachable, map});
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(Contains(result.err, unreachable)) << result.err;
    EXPECT_FALSE(std::filesystem::exists(dir.Path("missing")));
}

TEST(Export, ACutShortMapIsDrawnAtItsFullSizeWithAWarning)
{
    TempDir dir;
    // Two of 12 cells and no end tag.
    const std::string map = WriteMap(dir, "cut.map", 4, 3, {1, 2}, false);
    const std::string png = dir.Path("out.png");
    const ProgramResult result = Vellum({"--export", png, "--mode", "0", map});
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_TRUE(Contains(result.err, "warning") && Contains(result.err, "ends early"))
        << result.err;

    const QImage image = ReadPng(png);
    ASSERT_EQ(image.size(), QSize(4, 3));
    // These two colours have equal red and blue, so they need no swap.
    EXPECT_EQ(TextColourAt(image, 0, 0), 0xC8D8C8u); // main[1]
    EXPECT_EQ(TextColourAt(image, 1, 0), 0xD0E0D0u); // main[2]
}

// A picture is no text for a terminal: onto one, --export - refuses and writes nothing there,
// as image tools do; redirected, the same command writes the picture.
TEST(Export, ToStandardOutputOnATerminalRefuses)
{
    TempDir dir;
    const std::string map = WriteMap(dir, "good.map", 2, 2, {1, 2, 3, 4});
    // A pseudo-terminal stands in for the user's screen: the test holds this side and the child
    // writes to the other. O_NOCTTY keeps it from becoming the test's controlling terminal.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    // The other side can be opened only after both grantpt and unlockpt.
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    // ptsname returns a buffer that later calls may overwrite, so the name is copied.
    const std::string screen = ::ptsname(terminal);
    const std::string errPath = dir.Path("err");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child gets the terminal as its standard output and a file as its standard error, so the
    // message can be read apart from anything put on the screen.
    posix_spawn_file_actions_addopen(&actions, 1, screen.c_str(), O_WRONLY | O_NOCTTY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);
    const char* argv[] = {VELLUM_EXE, "--export", "-", map.c_str(), nullptr};
    pid_t pid = 0;
    // posix_spawn returns the error number itself, so 0 is the only success.
    ASSERT_EQ(posix_spawn(&pid, VELLUM_EXE, &actions, nullptr, const_cast<char**>(argv), environ),
              0);
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    // Once the child has ended, whatever it wrote to the terminal is there to be read.
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(ReadFileBytes(errPath),
              "vellum: standard output is a terminal; redirect it to a file\n");
    // The read must not wait for output that should never come. With O_NONBLOCK an untouched
    // terminal gives an error or 0, and a result above 0 means that bytes arrived.
    char shown[64];
    ::fcntl(terminal, F_SETFL, O_NONBLOCK);
    EXPECT_LE(::read(terminal, shown, sizeof shown), 0) << "something reached the terminal";
    ::close(terminal);

    const ProgramResult redirected = Vellum({"--export", "-", map});
    EXPECT_EQ(redirected.exitCode, 0) << redirected.err;
    // A PNG file starts with the byte 0x89 and then the letters PNG, so the comparison skips the
    // first byte.
    EXPECT_EQ(redirected.out.compare(1, 3, "PNG"), 0);
}
