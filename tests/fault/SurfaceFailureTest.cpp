// A map surface whose store cannot be had: the window shows the background and goes on, and the
// command line says so and writes nothing.

#include "MapFileWriter.h"
#include "map/MapGrid.h"
#include "support/MapFixtures.h"
#include "support/MapWindowPixels.h"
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

// A surface whose store is refused above a size, as a system short of memory refuses it.
class LimitedCanvas : public CMemCanvas
{
public:
    LimitedCanvas(std::size_t limit, int& refusals) : m_limit(limit), m_refusals(refusals) {}

protected:
    Pixel* AllocateStore(std::size_t bytes) override
    {
        if (bytes > m_limit) {
            ++m_refusals;
            return nullptr;
        }
        return CMemCanvas::AllocateStore(bytes);
    }

private:
    std::size_t m_limit;
    int& m_refusals;
};

::testing::AssertionResult ShowsOnlyBackground(CMapWnd& wnd)
{
    const QImage shown = GrabClientArea(wnd);
    if (shown.size() != wnd.viewport()->size()) {
        return ::testing::AssertionFailure() << "nothing to grab";
    }
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            if (shown.pixel(x, y) != kBackground) {
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex << shown.pixel(x, y);
            }
        }
    }
    return ::testing::AssertionSuccess();
}

void Show(CMapWnd& wnd)
{
    wnd.resize(300, 200);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd));
}

// 400 x 300 cells: only "1x1" (480,000 bytes) fits in a megabyte.
constexpr std::size_t kLimit = 1024 * 1024;
constexpr int kFittingMode = 0;

TEST(SurfaceFailure, TheWindowShowsTheBackgroundScrollsAndRecovers)
{
    const auto grid = MakeGrid(400, 300);
    int refusals = 0;
    CMapWnd failing(nullptr, std::make_unique<LimitedCanvas>(kLimit, refusals));
    CMapWnd normal;
    ASSERT_NO_FATAL_FAILURE(Show(failing));
    ASSERT_NO_FATAL_FAILURE(Show(normal));
    normal.AttachMap(grid.get());
    failing.AttachMap(grid.get());

    // The plain modes and the labelled ones, whose font goes to a context without pixels.
    for (int mode : {kDefaultViewMode, 9, 12, 13, 4}) {
        SCOPED_TRACE(mode);
        failing.SetViewMode(mode);
        normal.SetViewMode(mode);
        const CMemCanvas& surface = failing.GetRenderer().GetMapSurface();
        const SurfaceSize size = failing.GetRenderer().GetMapSurfaceSize();
        EXPECT_FALSE(surface.HasPixels());
        EXPECT_EQ(surface.GetWidth(), size.width);
        EXPECT_EQ(failing.GetHorizontalModel().GetMax(), size.width);
        EXPECT_EQ(failing.GetVerticalModel().GetMax(), size.height);
        EXPECT_TRUE(ShowsOnlyBackground(failing));

        // Scrolling works over the surface that is not there.
        failing.OnHScroll(ScrollCode::PageDown);
        failing.OnVScroll(ScrollCode::ThumbTrack, 50);
        EXPECT_EQ(failing.GetHorizontalModel().GetPos(), failing.GetHorizontalModel().GetPage());
        EXPECT_EQ(failing.GetVerticalModel().GetPos(), 50);
        EXPECT_TRUE(ShowsOnlyBackground(failing));
        failing.OnHScroll(ScrollCode::Bottom);
        failing.OnVScroll(ScrollCode::Bottom);
        EXPECT_EQ(failing.GetHorizontalModel().GetPos(), failing.GetHorizontalModel().GetMaxPos());
        EXPECT_EQ(failing.GetVerticalModel().GetPos(), failing.GetVerticalModel().GetMaxPos());
        EXPECT_TRUE(ShowsOnlyBackground(failing));

        // The other window on the same grid renders all the same.
        ASSERT_TRUE(normal.GetRenderer().GetMapSurface().HasPixels());
        normal.OnHScroll(ScrollCode::ThumbTrack, 37);
        normal.OnVScroll(ScrollCode::Bottom);
        EXPECT_TRUE(ShowsMapAtScrollPosition(normal));
    }
    EXPECT_EQ(refusals, 4) << "each new size asks once; 13 keeps the size of 12";

    // The next mode that fits renders its picture.
    failing.SetViewMode(kFittingMode);
    ASSERT_TRUE(failing.GetRenderer().GetMapSurface().HasPixels());
    EXPECT_EQ(failing.GetRenderer().GetMapSurface().GetWidth(), 400);
    failing.OnHScroll(ScrollCode::Bottom);
    EXPECT_TRUE(ShowsMapAtScrollPosition(failing));
    EXPECT_NE(GrabClientArea(failing).pixel(0, 0), kBackground);
    // And back to one that does not.
    failing.SetViewMode(kDefaultViewMode);
    EXPECT_FALSE(failing.GetRenderer().GetMapSurface().HasPixels());
    EXPECT_TRUE(ShowsOnlyBackground(failing));
}

// The address-space limit holds the program itself and a small picture, not the 576 MB one.
TEST(SurfaceFailure, TheCommandLineReportsTooLittleMemoryAndWritesNothing)
{
#if VELLUM_SANITIZED
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
    TempDir dir;
    const std::string map = dir.Path("big.map");
    MapFileHeader header;
    header.width = header.height = 1000;
    ASSERT_TRUE(WriteMapFile(map, EncodeMapFile(header, std::vector<std::uint32_t>(1000000, 3))));
    const std::string png = dir.Path("out.png");
    auto exportUnderLimit = [&](const char* mode) {
        const std::string command = "ulimit -v 400000; exec '" + std::string(VELLUM_EXE) +
                                    "' --export '" + png + "' --mode " + mode + " '" + map + "'";
        return RunProgram("/bin/sh", {"-c", command});
    };

    const ProgramResult refused = exportUnderLimit("12");
    EXPECT_EQ(refused.exitCode, 1) << refused.err;
    EXPECT_NE(refused.err.find("not enough memory"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("12004 x 12004"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find(png), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(png));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Dir()),
                            std::filesystem::directory_iterator()),
              1)
        << "something was left beside the map";

    const ProgramResult small = exportUnderLimit("0");
    EXPECT_EQ(small.exitCode, 0) << small.err;
    EXPECT_TRUE(std::filesystem::exists(png));
#endif
}

} // namespace
