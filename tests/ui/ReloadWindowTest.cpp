// The windows on a map whose file is read again: each shows the new map in its own mode and
// palette, from where it was scrolled to, as far as the new map reaches.

#include "MapFileWriter.h"
#include "map/MapGrid.h"
#include "render/MapRenderer.h"
#include "render/MemCanvas.h"
#include "support/CaseName.h"
#include "support/MapFixtures.h"
#include "support/MapWindowPixels.h"
#include "support/ShownView.h"
#include "support/TempDir.h"
#include "ui/FileWatcher.h"
#include "ui/MapWnd.h"
#include "ui/VellumDoc.h"
#include "ui/VellumView.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kPatience = 10000;
constexpr int kSquareBig = 12; // 12 px a cell
constexpr int kTwoByTwo = 1;
constexpr COLORREF kRed = 0x0000FF;

// A map whose cells count up from first, so that two versions draw differently.
std::string Map(int width, int height, std::uint32_t first)
{
    std::vector<std::uint32_t> cells;
    for (int i = 0; i < width * height; ++i) {
        cells.push_back((first + static_cast<std::uint32_t>(i)) & 0xFF);
    }
    return EncodeMapFile(Header(width, height), cells);
}

// The window shows, at its scroll position, the picture a renderer of its mode and palette draws
// of the grid afresh.
bool ShowsAFreshRender(CMapWnd& window, const CMapGrid& grid)
{
    CMapRenderer fresh;
    fresh.AttachGrid(&grid);
    fresh.SetViewMode(window.GetRenderer().GetViewMode());
    for (int i = 0; i < 256; ++i) {
        fresh.SetPaletteColor(static_cast<std::uint32_t>(i),
                              window.GetRenderer().GetPalette().GetMain(i));
    }
    CMemCanvas whole;
    fresh.RenderMap(whole);
    const QImage shown = Painted(window);
    const int u = window.GetHorizontalModel().GetPos(), v = window.GetVerticalModel().GetPos();
    if (!whole.HasPixels() || shown.isNull()) {
        return false;
    }
    for (int y = 0; y < shown.height(); ++y) {
        for (int x = 0; x < shown.width(); ++x) {
            const int px = x + u, py = y + v;
            const Pixel want = px < whole.GetWidth() && py < whole.GetHeight()
                                   ? whole.GetPixels()[py * whole.GetStride() + px]
                                   : ToPixel(kBackgroundColor);
            if (shown.pixel(x, y) != want) {
                return false;
            }
        }
    }
    return true;
}

class ReloadWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteFileBytes(m_path, Map(60, 40, 0));
        ASSERT_TRUE(m_doc.OpenFile(m_path));
    }

    CMapWnd& ShowWindow(int mode, QSize size = QSize(300, 228))
    {
        m_views.push_back(ShowView(m_doc, size));
        CVellumView& view = *m_views.back();
        CMapWnd& window = *view.GetMapWnd();
        window.SetViewMode(mode);
        QApplication::processEvents();
        return window;
    }

    static void ScrollTo(CMapWnd& window, int u, int v)
    {
        window.OnHScroll(ScrollCode::ThumbTrack, u);
        window.OnVScroll(ScrollCode::ThumbTrack, v);
        QApplication::processEvents();
    }

    static std::pair<int, int> Position(const CMapWnd& window)
    {
        return {window.GetHorizontalModel().GetPos(), window.GetVerticalModel().GetPos()};
    }

    TempDir m_dir;
    std::string m_path = m_dir.Path("a.map");
    CFileWatcher m_watcher;
    CVellumDoc m_doc{&m_watcher};
    std::vector<std::unique_ptr<CVellumView>> m_views; // go before the document
};

struct SizeCase
{
    const char* name;
    int width, height;       // of the new map
    bool reachesX, reachesY; // the new map scrolls as far as (200, 150) on that axis
};

// Where a bar holds a position: at most its last one, at the minimum while it is hidden.
int Clamped(const CScrollBarModel& bar, int position)
{
    return bar.IsVisible() ? std::min(position, bar.GetMaxPos()) : bar.GetMin();
}

class ReloadWindowSizes : public ReloadWindow, public ::testing::WithParamInterface<SizeCase>
{
};

// 60 x 40 cells in Square (Big) make 724 x 484 pixels. The new map keeps the position where it
// reaches that far, and otherwise ends at its own last position, or at 0 where it fits.
TEST_P(ReloadWindowSizes, KeepsModePaletteAndScrollPositionClampedToTheNewMap)
{
    const SizeCase& c = GetParam();
    CMapWnd& window = ShowWindow(kSquareBig);
    window.SetPaletteColor(3, kRed, true);
    ScrollTo(window, 200, 150);
    ASSERT_EQ(Position(window), std::make_pair(200, 150));

    WriteFileBytes(m_path, Map(c.width, c.height, 3));
    ASSERT_TRUE(m_doc.Reload());
    QApplication::processEvents();

    EXPECT_EQ(window.GetRenderer().GetViewMode(), kSquareBig);
    EXPECT_EQ(window.GetRenderer().GetPalette().GetMain(3), kRed);
    EXPECT_TRUE(ShowsAFreshRender(window, m_doc.GetGrid()));
    const CScrollBarModel& across = window.GetHorizontalModel();
    const CScrollBarModel& down = window.GetVerticalModel();
    EXPECT_EQ(Clamped(across, 200) == 200, c.reachesX);
    EXPECT_EQ(Clamped(down, 150) == 150, c.reachesY);
    EXPECT_EQ(Position(window), std::make_pair(Clamped(across, 200), Clamped(down, 150)));
    EXPECT_TRUE(ShowsMapAtScrollPosition(window));
}

INSTANTIATE_TEST_SUITE_P(NewSizes, ReloadWindowSizes,
                         ::testing::Values(SizeCase{"SameSize", 60, 40, true, true},
                                           SizeCase{"Larger", 90, 70, true, true},
                                           SizeCase{"Narrower", 30, 40, false, true},
                                           SizeCase{"Lower", 60, 20, true, false},
                                           SizeCase{"FitsTheWindow", 10, 8, false, false}),
                         CaseName());

// Two windows on the map, each in its own mode and scrolled its own way, both show the new map
// their way; the document's change is read from the disk by the watch, after a rename too.
TEST_F(ReloadWindow, EveryWindowOnTheMapShowsTheNewMapItsOwnWay)
{
    CMapWnd& big = ShowWindow(kSquareBig);
    CMapWnd& small = ShowWindow(kTwoByTwo, QSize(100, 100));
    ScrollTo(big, 120, 90);
    ScrollTo(small, 10, 5);
    QSignalSpy changes(&m_doc, &CVellumDoc::gridChanged);

    const std::string aside = m_dir.Path(".a.map.new");
    WriteFileBytes(aside, Map(60, 40, 77));
    ASSERT_EQ(std::rename(aside.c_str(), m_path.c_str()), 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() > 0; }, kPatience));
    QApplication::processEvents();

    for (CMapWnd* window : {&big, &small}) {
        EXPECT_TRUE(ShowsAFreshRender(*window, m_doc.GetGrid()));
        EXPECT_TRUE(ShowsMapAtScrollPosition(*window));
    }
    EXPECT_EQ(big.GetRenderer().GetViewMode(), kSquareBig);
    EXPECT_EQ(small.GetRenderer().GetViewMode(), kTwoByTwo);
    EXPECT_EQ(Position(big), std::make_pair(120, 90));
    EXPECT_EQ(Position(small), std::make_pair(10, 5));
}

// A file that no longer reads leaves every window as it was: same picture, same place.
TEST_F(ReloadWindow, AnUnreadableFileLeavesTheWindowAsItWas)
{
    CMapWnd& window = ShowWindow(kSquareBig);
    ScrollTo(window, 200, 150);
    const QImage before = GrabClientArea(window);
    WriteFileBytes(m_path, "garbage, no map");
    EXPECT_FALSE(m_doc.Reload());
    QApplication::processEvents();
    EXPECT_EQ(Position(window), std::make_pair(200, 150));
    EXPECT_EQ(GrabClientArea(window), before);
    EXPECT_EQ(m_doc.GetGrid().GetWidth(), 60);
}

} // namespace
