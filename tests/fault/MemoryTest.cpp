// Memory that runs out: no signal, whatever the memory. A palette read from a file that is no
// palette costs about the file's size and fails cleanly; drawing whose scratch memory is refused
// leaves the window showing the background; the command line says so and writes nothing.

#include "MapFileWriter.h"
#include "app/CommandLine.h"
#include "map/MapGrid.h"
#include "render/Palette.h"
#include "render/PaletteFile.h"
#include "support/AllocationWatch.h"
#include "support/FileLimits.h"
#include "support/MapFixtures.h"
#include "support/MapWindowPixels.h"
#include "support/ModalDriver.h"
#include "support/PngReaders.h"
#include "support/RunProgram.h"
#include "support/ShownView.h"
#include "support/TempDir.h"
#include "ui/MapWnd.h"
#include "ui/VellumDoc.h"
#include "ui/VellumView.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr Pixel kBackground = ToPixel(kBackgroundColor);

// Random bytes without a line feed, as a picture or a video picked through "All files".
std::string NoLineFeeds(std::size_t size)
{
    std::string bytes(size, '\0');
    std::mt19937 random(11);
    for (char& c : bytes) {
        c = static_cast<char>(random() % 255 + 1);
        if (c == '\n') {
            c = ' ';
        }
    }
    return bytes;
}

std::string Repeated(const std::string& line, std::size_t size)
{
    std::string bytes;
    bytes.reserve(size + line.size());
    while (bytes.size() < size) {
        bytes += line;
    }
    return bytes;
}

::testing::AssertionResult ShowsOnlyBackground(CMapWnd& wnd)
{
    const QImage shown = GrabClientArea(wnd);
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != kBackground) {
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ")";
            }
        }
    }
    return shown.isNull() ? ::testing::AssertionFailure() << "nothing to grab"
                          : ::testing::AssertionSuccess();
}

} // namespace

TEST(PaletteMemory, AFileThatIsNoPaletteCostsAboutItsOwnSize)
{
    constexpr std::size_t kSize = 24 * 1024 * 1024;
    constexpr std::size_t kSlack = 1024 * 1024;
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"NoLineFeed", NoLineFeeds(kSize)},
        {"ShortLines", Repeated("x\n", kSize)},
        {"OneEntryAgainAndAgain", "[Colors]\n" + Repeated("0=ff\n", kSize)},
        {"AHeaderWithoutEnd", "[" + NoLineFeeds(kSize)},
        {"AHugeValue", "[Colors]\n1=" + NoLineFeeds(kSize)},
    };
    TempDir dir;
    const std::string path = dir.Path("video.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFileBytes(path, c.bytes);
        CMapPalette palette;
        std::size_t peak = 0;
        {
            AllocationWatch watch;
            ASSERT_TRUE(LoadPaletteFile(path, palette));
            peak = watch.Peak();
        }
        // The line, and one copy of a value as the palette reads it.
        EXPECT_LE(peak, 2 * c.bytes.size() + kSlack)
            << "peak " << peak << " for " << c.bytes.size();
    }
}

TEST(PaletteMemory, RunningOutFailsCleanlyWithThePaletteUnchanged)
{
    TempDir dir;
    const std::string path = dir.Path("video.ini");
    WriteFileBytes(path, "[Colors]\n1=ff0000\n" + NoLineFeeds(8 * 1024 * 1024));
    CMapPalette palette;
    palette.SetEntry(5, 0x123456);
    CMapPalette before = palette;
    {
        AllocationWatch watch(4 * 1024 * 1024);
        EXPECT_THROW(LoadPaletteFile(path, palette), std::bad_alloc);
        EXPECT_GT(watch.Refusals(), 0u);
    }
    EXPECT_TRUE(palette == before);
}

TEST(RenderMemory, AWindowWhoseDrawingRunsOutShowsTheBackgroundAndGoesOn)
{
    const auto grid = MakeGrid(400, 300);
    CMapWnd wnd;
    wnd.resize(300, 200);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd));
    wnd.AttachMap(grid.get());
    ASSERT_TRUE(ShowsMapAtScrollPosition(wnd));

    // "Square+# (Big)" draws each tile's rows through a band larger than this, to print its
    // labels on; the modes without a band draw straight into the tile, with nothing as large to
    // run out of.
    {
        AllocationWatch watch(8 * 1024);
        wnd.SetViewMode(13);
        EXPECT_TRUE(ShowsOnlyBackground(wnd));
        EXPECT_GT(watch.Refusals(), 0u) << "nothing was refused";
        wnd.OnHScroll(ScrollCode::PageDown);
        EXPECT_TRUE(ShowsOnlyBackground(wnd));
    }
    EXPECT_EQ(wnd.GetHorizontalModel().GetMax(), wnd.GetRenderer().GetMapSurfaceSize().width);
    // With memory back, the next paint draws what is in view.
    EXPECT_TRUE(ShowsMapAtScrollPosition(wnd));
    EXPECT_FALSE(ShowsOnlyBackground(wnd));
}

TEST(RenderMemory, LoadColorsThatRunOutSaysSoAndKeepsThePalette)
{
    TempDir dir;
    const std::string map = dir.Path("map.map");
    ASSERT_TRUE(
        WriteMapFile(map, EncodeMapFile(Header(40, 30), std::vector<std::uint32_t>(40 * 30, 5))));
    const std::string video = dir.Path("video.avi");
    WriteFileBytes(video, NoLineFeeds(48 * 1024 * 1024));
    CVellumDoc doc;
    ASSERT_TRUE(doc.OpenFile(map));
    const std::unique_ptr<CVellumView> shown = ShowView(doc, QSize(400, 300));
    ASSERT_TRUE(shown);
    CVellumView& view = *shown;
    const CMapPalette before = view.GetMapWnd()->GetRenderer().GetPalette();

    QString text;
    {
        // Room for the dialogs, not for the file.
        AllocationWatch watch(24 * 1024 * 1024);
        ModalScript script({ChooseFile(video), PressOk(text)});
        view.OnLoadColors();
        ASSERT_TRUE(script.AllAnswered());
    }
    EXPECT_EQ(text.toStdString(),
              "There is not enough memory to read " + video + "; the colours stay as they were.");
    EXPECT_TRUE(view.GetMapWnd()->GetRenderer().GetPalette() == before);
    EXPECT_TRUE(ShowsMapAtScrollPosition(*view.GetMapWnd()));
}

TEST(OpenMemory, AMapThatCannotBeReadForWantOfMemoryIsReportedAndOpensNoWindow)
{
    TempDir dir;
    const std::string map = dir.Path("map.map");
    ASSERT_TRUE(WriteMapFile(
        map, EncodeMapFile(Header(300, 200), std::vector<std::uint32_t>(300 * 200, 5))));
    CVellumDoc doc;
    QString text;
    {
        // The file layer's buffer is larger than any single request the box makes.
        AllocationWatch watch(32 * 1024, true);
        ModalScript script({PressOk(text)});
        EXPECT_FALSE(doc.OpenFile(map));
        ASSERT_TRUE(script.AllAnswered());
        EXPECT_GT(watch.Refusals(), 0u);
    }
    EXPECT_EQ(text.toStdString(), "There is not enough memory to open " + map + ".");
    // With memory back, it opens.
    EXPECT_TRUE(doc.OpenFile(map));
    EXPECT_EQ(doc.GetGrid().GetWidth(), 300);
}

// A reload that runs out of memory says so and keeps the map shown, which the views hold.
class ReloadMemory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WriteMapFile(m_path, EncodeMapFile(Header(3, 2), GridCells(3, 2))));
        ASSERT_TRUE(m_doc.OpenFile(m_path));
    }

    // True when the map read at first is still there, and no view was told of another.
    bool KeepsTheFirstMap()
    {
        return m_changes.count() == 0 && m_doc.GetGrid().GetWidth() == 3 &&
               GridValues(m_doc.GetGrid()) == GridCells(3, 2);
    }

    TempDir m_dir;
    std::string m_path = m_dir.Path("a.map");
    CVellumDoc m_doc;
    QSignalSpy m_outcomes{&m_doc, &CVellumDoc::reloaded};
    QSignalSpy m_changes{&m_doc, &CVellumDoc::gridChanged};
};

const char kReloadNoMemory[] =
    "There is not enough memory to read a.map again. The map shown is the one read before.";

TEST_F(ReloadMemory, TheFileLayerRunningOutKeepsTheMapShown)
{
    ASSERT_TRUE(WriteMapFile(m_path, EncodeMapFile(Header(4, 4), GridCells(4, 4))));
    {
        // The file layer's buffer is larger than any single request that is let through.
        AllocationWatch watch(32 * 1024, true);
        EXPECT_FALSE(m_doc.Reload());
        EXPECT_GT(watch.Refusals(), 0u);
    }
    ASSERT_EQ(m_outcomes.count(), 1);
    EXPECT_FALSE(m_outcomes.last().at(0).toBool());
    EXPECT_EQ(m_outcomes.last().at(1).toString().toStdString(), kReloadNoMemory);
    EXPECT_TRUE(KeepsTheFirstMap());
    // With memory back, it reads.
    EXPECT_TRUE(m_doc.Reload());
    EXPECT_EQ(GridValues(m_doc.GetGrid()), GridCells(4, 4));
}

// A header of a million four-byte cells and nothing after it: with the memory, "not a complete
// map"; without room for the cells, want of memory.
TEST_F(ReloadMemory, CellsThatCannotBeHadKeepTheMapShown)
{
#if VELLUM_SANITIZED
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    WriteFileBytes(m_path, EncodeMapFile(Header(1000, 1000, 4), {}, false));
    auto reloadWithLittleMemory = [&] {
        LimitAddressSpace(1024 * 1024);
        const bool reloaded = m_doc.Reload();
        std::fprintf(stderr, "%s\n",
                     m_outcomes.isEmpty() ? "no outcome"
                                          : qPrintable(m_outcomes.last().at(1).toString()));
        std::_Exit(!reloaded && KeepsTheFirstMap() ? 0 : 1);
    };
    EXPECT_EXIT(reloadWithLittleMemory(), ::testing::ExitedWithCode(0),
                "^There is not enough memory to read a\\.map again\\. The map shown is the one "
                "read before\\.");
    // The same file with memory to spare.
    EXPECT_FALSE(m_doc.Reload());
    EXPECT_EQ(m_outcomes.last().at(1).toString().toStdString(),
              "a.map is not a complete map. The map shown is the one read before.");
#endif
}

// A palette file read for the command line that runs out: said as such, whatever the command
// would have written after it.
TEST(PaletteMemory, TheCommandLineSaysItRanOutReadingThePalette)
{
    TempDir dir;
    const std::string colors = dir.Path("video.ini"), map = dir.Path("map.map");
    WriteFileBytes(colors, NoLineFeeds(8 * 1024 * 1024));
    ASSERT_TRUE(WriteMapFile(map, EncodeMapFile(Header(4, 3), std::vector<std::uint32_t>(12, 5))));
    const std::vector<std::string> commands[] = {
        {"--save-colors", dir.Path("out.ini"), "--colors", colors},
        {"--export", dir.Path("out.png"), "--colors", colors, "--save-colors", dir.Path("out.ini"),
         map},
    };
    for (const std::vector<std::string>& args : commands) {
        SCOPED_TRACE(args[0]);
        const CommandLine command = ParseCommandLine(args);
        std::ostringstream out, err;
        int exitCode = 0;
        {
            AllocationWatch watch(4 * 1024 * 1024);
            exitCode = RunCommandLine(command, out, err);
            EXPECT_GT(watch.Refusals(), 0u);
        }
        EXPECT_EQ(exitCode, 1);
        EXPECT_EQ(err.str(),
                  "vellum: not enough memory to read " + colors + "; nothing was written\n");
        EXPECT_EQ(FolderNames(dir.Dir()), (std::set<std::string>{"video.ini", "map.map"}));
    }
}

// The program itself under address-space limits: a 1,000,000 x 1 map in "Square+# (Big)", whose
// picture alone takes 768 MB, is written under limits far below that, as the export holds only a
// few rows of it; under a limit too small for even one row it says so and writes nothing.
TEST(RenderMemory, TheCommandLineNeedsRowsNotThePictureAndSaysSoWhenShort)
{
#if VELLUM_SANITIZED
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
    TempDir dir;
    const std::string map = dir.Path("wide.map");
    ASSERT_TRUE(WriteMapFile(
        map, EncodeMapFile(Header(1000000, 1), std::vector<std::uint32_t>(1000000, 7))));
    const std::string png = dir.Path("o.png");
    auto exportUnder = [&](const char* limit) {
        const std::string command = "ulimit -v " + std::string(limit) + "; exec '" +
                                    std::string(VELLUM_EXE) + "' --export '" + png +
                                    "' --mode 13 '" + map + "'";
        return RunProgram("/bin/sh", {"-c", command});
    };
    for (const char* limit : {"1300000", "400000"}) {
        const ProgramResult result = exportUnder(limit);
        EXPECT_EQ(result.exitCode, 0) << limit << ": " << result.err;
        EXPECT_EQ(ReadPngHeader(ReadFileBytes(png)).width, 12000004) << limit;
        std::filesystem::remove(png);
    }
    const ProgramResult result = exportUnder("150000");
    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.err.find("not enough memory"), std::string::npos) << result.err;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()),
                            std::filesystem::directory_iterator()),
              1)
        << "something was written beside the map";
#endif
}
