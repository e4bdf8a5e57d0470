#include "render/PaletteFile.h"
#include "io/FileException.h"
#include "render/Palette.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The default main colours in their text form 0xRRGGBB, written out from the documented table
// rather than from the palette's own loop.
std::uint32_t DefaultMainText(int index)
{
    static const std::uint32_t kFirstEight[] = {0xc0d0c0, 0xc8d8c8, 0xd0e0d0, 0x005a78,
                                                0xe0f0e0, 0xe8f8e8, 0x006e82, 0xf808f8};
    if (index < 8) {
        return kFirstEight[index];
    }
    if (index == 147) {
        return 0x0080fa;
    }
    const std::uint32_t grey = 192 + 8 * (index % 8);
    return grey << 16 | grey << 8 | grey;
}

std::string Hex(std::uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%x", static_cast<unsigned>(value));
    return text;
}

std::string DefaultFile()
{
    std::string file = "[Colors]\r\n";
    for (int i = 0; i < 256; ++i) {
        file += Hex(static_cast<std::uint32_t>(i)) + "=" + Hex(DefaultMainText(i)) + "\r\n";
    }
    return file;
}

// Splits on CR LF; a bare CR or LF stays inside its line, so it shows up in the comparison.
std::vector<std::string> CrLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    if (start < text.size()) {
        lines.push_back(text.substr(start)); // an unterminated last line
    }
    return lines;
}

// Each channel halved on its own, the shade that loading derives from a main colour.
COLORREF HalfOf(COLORREF colour)
{
    COLORREF half = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        half |= (((colour >> shift) & 0xFF) / 2) << shift;
    }
    return half;
}

void ExpectSamePalette(const CMapPalette& actual, const CMapPalette& expected,
                       const std::string& what)
{
    for (int i = 0; i < CMapPalette::kSize; ++i) {
        ASSERT_EQ(actual.GetMain(i), expected.GetMain(i)) << what << ", main " << i;
        ASSERT_EQ(actual.GetShade(i), expected.GetShade(i)) << what << ", shade " << i;
    }
}

// A palette no default or load produces, so that "unchanged" cannot pass by accident.
CMapPalette MarkedPalette()
{
    CMapPalette palette;
    palette.SetEntry(0, 0x123456);
    palette.SetEntry(200, 0xABCDEF);
    return palette;
}

std::string SaveAndRead(const CMapPalette& palette)
{
    TempDir dir;
    const std::string path = dir.Path("colors.ini");
    EXPECT_TRUE(SavePaletteFile(path, palette));
    return ReadFileBytes(path);
}

CMapPalette LoadText(const std::string& text)
{
    TempDir dir;
    const std::string path = dir.Path("colors.ini");
    WriteFileBytes(path, text);
    CMapPalette palette;
    EXPECT_TRUE(LoadPaletteFile(path, palette)) << text;
    return palette;
}

} // namespace

TEST(PaletteFile, TheDefaultPaletteSavesAsTheDocumentedFile)
{
    const std::string file = SaveAndRead(CMapPalette());
    const std::vector<std::string> lines = CrLfLines(file);
    ASSERT_EQ(lines.size(), 257u);
    ASSERT_EQ(file.substr(file.size() - 2), "\r\n");

    const std::vector<std::string> firstTen = {"[Colors]", "0=c0d0c0", "1=c8d8c8", "2=d0e0d0",
                                               "3=5a78",   "4=e0f0e0", "5=e8f8e8", "6=6e82",
                                               "7=f808f8", "8=c0c0c0"};
    EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 10), firstTen);
    EXPECT_EQ(lines[148], "93=80fa");
    EXPECT_EQ(lines[256], "ff=f8f8f8");
    EXPECT_EQ(file, DefaultFile());
}

TEST(PaletteFile, ValuesAreWrittenWithoutLeadingZerosOrHighBits)
{
    CMapPalette palette;
    palette.SetEntry(0x10, 0x010000);    // text form 0x000001
    palette.SetEntry(0x20, 0);           // black
    palette.SetEntry(0x30, 0xFF0000FFu); // red with bits 24..31 set
    const std::vector<std::string> lines = CrLfLines(SaveAndRead(palette));
    ASSERT_EQ(lines.size(), 257u);
    EXPECT_EQ(lines[1 + 0x10], "10=1");
    EXPECT_EQ(lines[1 + 0x20], "20=0");
    EXPECT_EQ(lines[1 + 0x30], "30=ff0000");
}

TEST(PaletteFile, SaveThenLoadKeepsMainAndHalvesEveryShade)
{
    TempDir dir;
    const std::string path = dir.Path("colors.ini");
    const CMapPalette defaults;
    ASSERT_TRUE(SavePaletteFile(path, defaults));
    CMapPalette loaded;
    ASSERT_TRUE(LoadPaletteFile(path, loaded));

    for (int i = 0; i < CMapPalette::kSize; ++i) {
        ASSERT_EQ(loaded.GetMain(i), defaults.GetMain(i)) << i;
        ASSERT_EQ(loaded.GetShade(i), HalfOf(defaults.GetMain(i))) << i;
    }
    // The defaults themselves are not halves, so loading changes them.
    EXPECT_EQ(defaults.GetShade(8), 0x404040u);
    EXPECT_EQ(loaded.GetShade(8), 0x606060u);
    EXPECT_EQ(defaults.GetShade(147), 0xC84000u);
    EXPECT_EQ(loaded.GetShade(147), 0x7D4000u);
}

TEST(PaletteFile, AFileWithOnlyTheHeaderLoadsAllBlack)
{
    const CMapPalette palette = LoadText("[Colors]\r\n");
    for (int i = 0; i < CMapPalette::kSize; ++i) {
        ASSERT_EQ(palette.GetMain(i), 0u) << i;
        ASSERT_EQ(palette.GetShade(i), 0u) << i;
    }
}

TEST(PaletteFile, EachLineSetsAtMostTheEntryItNames)
{
    struct Case
    {
        std::string text;
        int index;       // the one entry that is not black afterwards
        COLORREF colour; // its main colour
    };
    const Case cases[] = {
        {"[COLORS]\r\nA=FF0000\r\n", 10, 0x0000FF}, // section and name ignore case
        {"[Colors]\r\n0a=ff0000\r\n", 10, 0},       // the name of entry 10 is "a"
        {"[Colors]\r\n3=0x80fa\r\n", 3, 0},         // the first digit run is the "0" before "x"
        {"[Colors]\r\n3=#80fa\r\n", 3, 0xFA8000},
        {"[Colors]\r\n3=1ff0000\r\n", 3, 0x0000FF}, // bits 24..31 of the text value are dropped
        {"[Colors]\r\n3=ff0000 ; red\r\n", 3, 0x0000FF},
        {"[Colors]\r\n  3  =  ff0000  \r\n", 3, 0x0000FF},
        {"[Colors]\n3=ff0000\n", 3, 0x0000FF},
        {"[Colors]\r\n;3=ff0000\r\n", 3, 0},
        {"[Other]\r\n3=ff0000\r\n", 3, 0},
        {"3=ff0000\r\n[Colors]\r\n", 3, 0},                    // before any header: in no section
        {"[Colors]\r\n3=ff0000\r\n3=00ff00\r\n", 3, 0x0000FF}, // the first of two wins
    };
    for (const Case& c : cases) {
        const CMapPalette palette = LoadText(c.text);
        for (int i = 0; i < CMapPalette::kSize; ++i) {
            const COLORREF expected = i == c.index ? c.colour : 0;
            ASSERT_EQ(palette.GetMain(i), expected) << c.text << "entry " << i;
            ASSERT_EQ(palette.GetShade(i), HalfOf(expected)) << c.text << "entry " << i;
        }
    }
}

TEST(PaletteFile, AFileThatCannotBeReadLeavesThePaletteAsItWas)
{
    TempDir dir;
    CMapPalette palette = MarkedPalette();
    EXPECT_FALSE(LoadPaletteFile(dir.Path("missing.ini"), palette));
    ExpectSamePalette(palette, MarkedPalette(), "missing file");

    // Opens as a regular file, but its first page is not mapped: the read itself fails.
    EXPECT_THROW(LoadPaletteFile("/proc/self/mem", palette), CFileException);
    ExpectSamePalette(palette, MarkedPalette(), "read error");
}

TEST(PaletteFile, SavingIntoAMissingFolderFails)
{
    TempDir dir;
    const std::string path = dir.Path("missing/colors.ini");
    EXPECT_FALSE(SavePaletteFile(path, CMapPalette()));
    EXPECT_FALSE(std::filesystem::exists(path));
}
