// The largest pictures a map file allows, up to 1.5 GB of surface: the window reaches their far
// edges, and the command line writes them whole or not at all. One surface lives at a time.

#include "MapFileWriter.h"
#include "map/MapGrid.h"
#include "support/CaseName.h"
#include "support/MapFixtures.h"
#include "support/MapWindowPixels.h"
#include "support/PngReaders.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "ui/MapWnd.h"

#include <QApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr Pixel kBackground = ToPixel(kBackgroundColor);

struct BigPicture
{
    const char* name;
    int width, height; // cells
    int mode;
    int surfaceWidth, surfaceHeight;
};

const BigPicture kWide = {"MillionWideHexBig", 1000000, 1, 8, 16000016, 24};
const BigPicture kTall = {"MillionTallSquareBig", 1, 1000000, 12, 16, 12000004};

class LargestPictureWindow : public ::testing::TestWithParam<BigPicture>
{
};

TEST_P(LargestPictureWindow, ReachesTheFarEdge)
{
    const BigPicture& c = GetParam();
    const auto grid = MakeGrid(c.width, c.height);
    CMapWnd wnd;
    wnd.resize(300, 200);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd));
    wnd.SetViewMode(c.mode);
    wnd.AttachMap(grid.get());
    const SurfaceSize size = wnd.GetRenderer().GetMapSurfaceSize();
    ASSERT_EQ(size.width, c.surfaceWidth);
    ASSERT_EQ(size.height, c.surfaceHeight);
    QApplication::processEvents();

    // Both ways to the end of each bar that shows: the Bottom code, then the thumb dragged there.
    const CScrollBarModel& h = wnd.GetHorizontalModel();
    const CScrollBarModel& v = wnd.GetVerticalModel();
    for (int way = 0; way < 2; ++way) {
        SCOPED_TRACE(way == 0 ? "ScrollCode::Bottom" : "ScrollCode::ThumbTrack");
        wnd.OnHScroll(ScrollCode::Top);
        wnd.OnVScroll(ScrollCode::Top);
        if (way == 0) {
            wnd.OnHScroll(ScrollCode::Bottom);
            wnd.OnVScroll(ScrollCode::Bottom);
        } else {
            wnd.OnHScroll(ScrollCode::ThumbTrack, h.GetMaxPos());
            wnd.OnVScroll(ScrollCode::ThumbTrack, v.GetMaxPos());
        }
        EXPECT_EQ(h.GetPos(), h.IsVisible() ? c.surfaceWidth - h.GetPage() + 1 : 0);
        EXPECT_EQ(v.GetPos(), v.IsVisible() ? c.surfaceHeight - v.GetPage() + 1 : 0);
        EXPECT_TRUE(ShowsMapAtScrollPosition(wnd));
        // The surface's last column or row is in view, one line from the client area's edge.
        if (h.IsVisible()) {
            EXPECT_EQ(h.GetPos() + h.GetPage() - 2, c.surfaceWidth - 1);
        }
        if (v.IsVisible()) {
            EXPECT_EQ(v.GetPos() + v.GetPage() - 2, c.surfaceHeight - 1);
        }
    }
    EXPECT_TRUE(h.IsVisible() || v.IsVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, LargestPictureWindow,
    ::testing::Values(kWide, kTall, BigPicture{"SquareHexBig", 1000, 1000, 8, 16016, 8016},
                      BigPicture{"SquareSquareBig", 1000, 1000, 12, 12004, 12004}),
    CaseName());

std::string WriteMap(const TempDir& dir, const BigPicture& c)
{
    MapFileHeader header;
    header.width = c.width;
    header.height = c.height;
    const std::string path = dir.Path(std::string(c.name) + ".map");
    EXPECT_TRUE(WriteMapFile(path, EncodeMapFile(header, GridCells(c.width, c.height))));
    return path;
}

class LargestPictureExport : public ::testing::TestWithParam<BigPicture>
{
};

// Sides of over a million pixels, which some PNG writers and readers refuse, are written whole.
TEST_P(LargestPictureExport, WritesTheWholePicture)
{
    const BigPicture& c = GetParam();
    TempDir dir;
    const std::string map = WriteMap(dir, c);
    const std::string png = dir.Path("out.png");
    const ProgramResult result =
        RunProgram(VELLUM_EXE, {"--export", png, "--mode", std::to_string(c.mode), map});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const PngHeader header = ReadPngHeader(ReadFileBytes(png));
    EXPECT_EQ(header.width, c.surfaceWidth);
    EXPECT_EQ(header.height, c.surfaceHeight);
    const ProgramResult check = RunPngcheck(png);
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    EXPECT_EQ(FolderNames(dir.Dir()).size(), 2u) << "something was left beside the picture";
}

INSTANTIATE_TEST_SUITE_P(Pictures, LargestPictureExport, ::testing::Values(kWide, kTall),
                         CaseName());

TEST(SquareBigExport, AMapOf200By200IsWritten)
{
    TempDir dir;
    const BigPicture c = {"Square200", 200, 200, 12, 2404, 2404};
    const std::string map = WriteMap(dir, c);
    const std::string png = dir.Path("out.png");
    const ProgramResult result = RunProgram(VELLUM_EXE, {"--export", png, "--mode", "12", map});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.err, "");
    const QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(2404, 2404));
    // The two-pixel frame is background; cell (0, 0) holds value 0's colour.
    EXPECT_EQ(image.pixel(0, 0), kBackground);
    EXPECT_EQ(image.pixel(2403, 2403), kBackground);
    CMapPalette palette;
    EXPECT_EQ(image.pixel(5, 5), ToPixel(palette.GetMain(0)));
}

} // namespace
