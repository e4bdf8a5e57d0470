// Memory that runs out: no signal, whatever the memory. A palette read from a file that is no
// palette costs about the file's size and fails cleanly; a render whose scratch memory is refused
// leaves the window showing the background; the command line says so and writes nothing.

#include "MapFileWriter.h"
#include "map/MapGrid.h"
#include "render/Palette.h"
#include "render/PaletteFile.h"
#include "support/AllocationWatch.h"
#include "support/MapFixtures.h"
#include "support/MapWindowPixels.h"
#include "support/ModalDriver.h"
#include "support/RunProgram.h"
#include "support/ShownView.h"
#include "support/TempDir.h"
#include "ui/MapWnd.h"
#include "ui/VellumDoc.h"
#include "ui/VellumView.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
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

TEST(RenderMemory, AWindowWhoseRenderRunsOutShowsTheBackgroundAndGoesOn)
{
    const auto grid = MakeGrid(400, 300);
    CMapWnd wnd;
    wnd.resize(300, 200);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd));
    wnd.AttachMap(grid.get());
    ASSERT_TRUE(ShowsMapAtScrollPosition(wnd));

    // The glyph and labelled modes draw through band buffers larger than this.
    for (int mode : {9, 13, 5}) {
        SCOPED_TRACE(mode);
        {
            AllocationWatch watch(32 * 1024);
            wnd.SetViewMode(mode);
            EXPECT_GT(watch.Refusals(), 0u) << "nothing was refused";
        }
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the busy cursor stayed";
        EXPECT_EQ(wnd.GetHorizontalModel().GetMax(), wnd.GetRenderer().GetMapSurfaceSize().width);
        EXPECT_TRUE(ShowsOnlyBackground(wnd));
        wnd.OnHScroll(ScrollCode::PageDown);
        EXPECT_TRUE(ShowsOnlyBackground(wnd));
        // With memory back, the next render draws the map.
        wnd.SetViewMode(kDefaultViewMode);
        EXPECT_TRUE(ShowsMapAtScrollPosition(wnd));
        EXPECT_NE(GrabClientArea(wnd).pixel(0, 0), kBackground);
    }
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

// The program itself under an address-space limit: a 1,000,000 x 1 map in "Square+# (Big)" gets
// its 768 MB surface, and then the label band cannot be had.
TEST(RenderMemory, TheCommandLineSaysSoWithExitOneAndWritesNothing)
{
#if VELLUM_SANITIZED
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
    TempDir dir;
    const std::string map = dir.Path("wide.map");
    ASSERT_TRUE(WriteMapFile(
        map, EncodeMapFile(Header(1000000, 1), std::vector<std::uint32_t>(1000000, 7))));
    const std::string png = dir.Path("o.png");
    for (const char* limit : {"1300000", "1000000", "400000"}) {
        const std::string command = "ulimit -v " + std::string(limit) + "; exec '" +
                                    std::string(VELLUM_EXE) + "' --export '" + png +
                                    "' --mode 13 '" + map + "'";
        const ProgramResult result = RunProgram("/bin/sh", {"-c", command});
        EXPECT_EQ(result.exitCode, 1) << limit << ": " << result.err;
        EXPECT_NE(result.err.find("not enough memory"), std::string::npos) << result.err;
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()),
                                std::filesystem::directory_iterator()),
                  1)
            << "something was written beside the map";
    }
#endif
}
