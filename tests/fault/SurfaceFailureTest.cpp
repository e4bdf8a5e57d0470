// Memory for the picture that cannot be had: a window whose tiles are refused shows the background,
// says so once and goes on; the command line, which draws its picture band by band, needs far
// less memory than the picture's size.

#include "MapFileWriter.h"
#include "map/MapGrid.h"
#include "render/MemCanvas.h"
#include "support/MapFixtures.h"
#include "support/MapWindowPixels.h"
#include "support/PngReaders.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "ui/MapWnd.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr Pixel kBackground = ToPixel(kBackgroundColor);

// A tile whose store is refused while the flag says so, as a system short of memory refuses it.
class RefusableCanvas : public CMemCanvas
{
public:
    RefusableCanvas(const bool& refuse, int& refusals) : m_refuse(refuse), m_refusals(refusals) {}

protected:
    Pixel* AllocateStore(std::size_t bytes) override
    {
        if (m_refuse) {
            ++m_refusals;
            return nullptr;
        }
        return CMemCanvas::AllocateStore(bytes);
    }

private:
    const bool& m_refuse;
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

TEST(SurfaceFailure, TheWindowShowsTheBackgroundSaysSoOnceAndRecovers)
{
    const auto grid = MakeGrid(400, 300);
    bool refuse = true;
    int refusals = 0;
    CMapWnd failing(nullptr, [&] { return std::make_unique<RefusableCanvas>(refuse, refusals); });
    CMapWnd normal;
    QSignalSpy messages(&failing, &CMapWnd::StatusMessage);
    ASSERT_NO_FATAL_FAILURE(Show(failing));
    ASSERT_NO_FATAL_FAILURE(Show(normal));
    normal.AttachMap(grid.get());
    failing.AttachMap(grid.get());

    // The plain modes and the labelled ones.
    for (int mode : {kDefaultViewMode, 9, 12, 13, 4}) {
        SCOPED_TRACE(mode);
        failing.SetViewMode(mode);
        normal.SetViewMode(mode);
        const SurfaceSize size = failing.GetRenderer().GetMapSurfaceSize();
        EXPECT_EQ(failing.GetHorizontalModel().GetMax(), size.width);
        EXPECT_EQ(failing.GetVerticalModel().GetMax(), size.height);
        EXPECT_TRUE(ShowsOnlyBackground(failing));

        // Scrolling works over the picture that is not there.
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

        // The other window on the same grid draws all the same.
        normal.OnHScroll(ScrollCode::ThumbTrack, 37);
        normal.OnVScroll(ScrollCode::Bottom);
        EXPECT_TRUE(ShowsMapAtScrollPosition(normal));
    }
    EXPECT_GT(refusals, 0);
    ASSERT_EQ(messages.count(), 1) << "said once, not at every paint";
    EXPECT_NE(messages.at(0).at(0).toString().indexOf("not enough memory"), -1);

    // Once memory is there again, the next paint draws the picture.
    refuse = false;
    failing.OnHScroll(ScrollCode::Top);
    EXPECT_TRUE(ShowsMapAtScrollPosition(failing));
    EXPECT_NE(GrabClientArea(failing).pixel(0, 0), kBackground);
    // And a new shortage is told again.
    refuse = true;
    failing.SetViewMode(kDefaultViewMode);
    EXPECT_TRUE(ShowsOnlyBackground(failing));
    EXPECT_EQ(messages.count(), 2);
}

// Under an address-space limit below the 576 MB of its picture, the command line still writes the
// whole picture: it never holds more than a few bands of it.
TEST(SurfaceFailure, TheCommandLineExportsPicturesLargerThanItsMemory)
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
    const std::string command = "ulimit -v 400000; exec '" + std::string(VELLUM_EXE) +
                                "' --export '" + png + "' --mode 12 '" + map + "'";
    const ProgramResult result = RunProgram("/bin/sh", {"-c", command});
    ASSERT_EQ(result.exitCode, 0) << result.err;
    const ProgramResult check = RunPngcheck(png);
    EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
    const PngHeader written = ReadPngHeader(ReadFileBytes(png));
    EXPECT_EQ(written.width, 12004);
    EXPECT_EQ(written.height, 12004);
#endif
}

} // namespace
