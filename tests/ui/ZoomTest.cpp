#include "MapShellFixture.h"

#include "map/MapGrid.h"
#include "render/CellGeometry.h"
#include "render/ViewModes.h"
#include "render/ZoomSteps.h"
#include "res/Resource.h"
#include "ui/MapWnd.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using ZoomTest = MapShellFixture;

constexpr int k1x1 = 0, k2x2 = 1, k3x3L = 2, k4x4 = 4, kHexA = 5, kDiamondL = 6, kDiamond = 7,
              kHexBig = 8, kHexLabels = 9, kDiamondBig = 10, kDiamondLabels = 11, kSquareBig = 12,
              kSquareLabels = 13, kNone = 14;

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::ControlModifier)
{
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    QApplication::processEvents();
}

// Notches of the wheel with Ctrl held, at a point of the map's client area.
void CtrlWheel(CMapWnd& map, const QPoint& at, int notches)
{
    const QPointF point(at);
    QWheelEvent wheel(point, map.viewport()->mapToGlobal(point), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(map.viewport(), &wheel);
    QApplication::processEvents();
}

TEST_F(ZoomTest, KeysStepThroughEachFamilyAndStopAtItsEnds)
{
    Start(60, 40, k1x1);
    // The families as the core steps through them (pinned by its own tests), from their smallest.
    std::vector<std::vector<int>> families;
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        if (!ZoomStep(mode, -1) && ZoomStep(mode, 1)) {
            families.push_back({mode});
            while (const std::optional<int> next = ZoomStep(families.back().back(), 1)) {
                families.back().push_back(*next);
            }
        }
    }
    ASSERT_EQ(families.size(), 3u);
    for (const std::vector<int>& family : families) {
        SCOPED_TRACE(kViewModes[family.front()].menuText);
        ActiveMap().SetViewMode(family.front());
        EXPECT_FALSE(Frame().GetAction(ID_VIEW_ZOOMOUT)->isEnabled());
        for (std::size_t i = 1; i < family.size(); ++i) {
            EXPECT_TRUE(Frame().GetAction(ID_VIEW_ZOOMIN)->isEnabled());
            Press(Qt::Key_Plus);
            EXPECT_EQ(ActiveMap().GetRenderer().GetViewMode(), family[i]);
            EXPECT_TRUE(Frame().GetAction(ID_VIEW_ZOOMOUT)->isEnabled());
        }
        // At the largest mode Zoom In is disabled and its key does nothing.
        EXPECT_FALSE(Frame().GetAction(ID_VIEW_ZOOMIN)->isEnabled());
        Press(Qt::Key_Plus);
        EXPECT_EQ(ActiveMap().GetRenderer().GetViewMode(), family.back());
        for (std::size_t i = family.size() - 1; i-- > 0;) {
            Press(Qt::Key_Minus);
            EXPECT_EQ(ActiveMap().GetRenderer().GetViewMode(), family[i]);
        }
        Press(Qt::Key_Minus);
        EXPECT_EQ(ActiveMap().GetRenderer().GetViewMode(), family.front());
    }
}

TEST_F(ZoomTest, ModesOutsideTheFamiliesDoNotStep)
{
    Start(60, 40, k1x1);
    for (int mode : {k3x3L, 3, kDiamondL, kHexLabels, kDiamondLabels, kSquareLabels, kNone}) {
        SCOPED_TRACE(kViewModes[mode].menuText);
        Frame().OnCommand(kFirstViewModeCommand + mode);
        EXPECT_FALSE(Frame().GetAction(ID_VIEW_ZOOMIN)->isEnabled());
        EXPECT_FALSE(Frame().GetAction(ID_VIEW_ZOOMOUT)->isEnabled());
        Press(Qt::Key_Plus);
        Press(Qt::Key_Minus);
        CtrlWheel(ActiveMap(), {20, 20}, 1);
        CtrlWheel(ActiveMap(), {20, 20}, -1);
        EXPECT_EQ(ActiveMap().GetRenderer().GetViewMode(), mode);
        // Ctrl+wheel zooms or does nothing: it does not scroll.
        EXPECT_EQ(Scroll(), QPoint(0, 0));
    }
}

TEST_F(ZoomTest, EveryZoomKeyWorks)
{
    Start(60, 40, k2x2);
    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int mode;
    } keys[] = {
        {Qt::Key_Plus, Qt::ControlModifier, k4x4},
        {Qt::Key_Minus, Qt::ControlModifier, k2x2},
        {Qt::Key_Equal, Qt::ControlModifier, k4x4},
        {Qt::Key_Minus, Qt::ControlModifier | Qt::KeypadModifier, k2x2},
        {Qt::Key_Plus, Qt::ControlModifier | Qt::KeypadModifier, k4x4},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
        Press(k.key, k.modifiers);
        EXPECT_EQ(ActiveMap().GetRenderer().GetViewMode(), k.mode);
    }
}

TEST_F(ZoomTest, MenuItemsSitUnderViewModeWithTheirKeysAndPrompts)
{
    Start(60, 40, k2x2);
    const QAction* in = Frame().GetAction(ID_VIEW_ZOOMIN);
    const QAction* out = Frame().GetAction(ID_VIEW_ZOOMOUT);
    EXPECT_EQ(in->text(), "Zoom &In");
    EXPECT_EQ(out->text(), "Zoom &Out");
    EXPECT_EQ(in->shortcut(), QKeySequence("Ctrl++"));
    EXPECT_EQ(out->shortcut(), QKeySequence("Ctrl+-"));
    EXPECT_EQ(in->statusTip(), "Show the map in the next larger mode of its kind");
    EXPECT_EQ(out->statusTip(), "Show the map in the next smaller mode of its kind");
}

// A point of the map's client area at the given fractions of its width and height, as the fonts
// and the style decide its size. Where the mode shows background there, the reference point of
// the nearest cell instead, so that the pointer rests on a cell.
QPoint OnACell(const CMapWnd& map, const QPointF& fraction, const QPoint& scroll)
{
    const QPoint at(static_cast<int>(fraction.x() * map.viewport()->width()),
                    static_cast<int>(fraction.y() * map.viewport()->height()));
    const CCellGeometry& geometry = *FindCellGeometry(map.GetRenderer().GetViewMode());
    const CMapGrid& grid = *map.GetRenderer().GetGrid();
    const QPoint surface = at + scroll;
    if (geometry.CellAt(surface.x(), surface.y(), grid)) {
        return at;
    }
    const int row = std::clamp(static_cast<int>(std::lround(geometry.RowAt(surface.y() + 0.5))), 0,
                               grid.GetHeight() - 1);
    const int column =
        std::clamp(static_cast<int>(std::lround(geometry.ColumnAt(surface.x() + 0.5, row & 1))), 0,
                   grid.GetWidth() - 1);
    const PixelPoint reference = geometry.Reference(column, row);
    return QPoint(reference.x, reference.y) - scroll;
}

// Whatever is under the pointer stays there: the pointer pane reads the same before and after.
TEST_F(ZoomTest, CtrlWheelKeepsTheCellUnderThePointer)
{
    Start(400, 300, k1x1, kSmallFrame);
    const struct
    {
        int from;
        int notches;
        int to;
        QPointF at; // fractions of the client area
    } cases[] = {
        {k1x1, 1, k2x2, {0.33, 0.54}},
        {k2x2, 1, k4x4, {0.83, 0.84}},
        {k4x4, 1, kSquareBig, {0.11, 0.97}},
        {kSquareBig, -1, k4x4, {0.96, 0.91}},
        {kSquareBig, -2, k2x2, {0.4, 0.63}},
        {k1x1, 3, kSquareBig, {0.46, 0.42}},
        {kHexA, 1, kHexBig, {0.7, 0.68}},
        {kHexBig, -1, kHexA, {0.7, 0.68}},
        {kDiamond, 1, kDiamondBig, {0.51, 0.84}},
        {kDiamondBig, -1, kDiamond, {0.52, 0.83}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(kViewModes[c.from].menuText) + " by " + std::to_string(c.notches));
        ActiveMap().SetViewMode(c.from);
        // Away from the edges, so that the bars can keep the cell in place.
        const CScrollBarModel& across = ActiveMap().GetHorizontalModel();
        const CScrollBarModel& down = ActiveMap().GetVerticalModel();
        ScrollTo(across.GetMaxPos() / 2, down.GetMaxPos() / 2);
        const QPoint at = OnACell(ActiveMap(), c.at, Scroll());
        PointAt(at);
        const QString before = Pane();
        ASSERT_FALSE(before.isEmpty());
        CtrlWheel(ActiveMap(), at, c.notches);
        EXPECT_EQ(ActiveMap().GetRenderer().GetViewMode(), c.to);
        EXPECT_EQ(Pane(), before);
    }
}

TEST_F(ZoomTest, KeysKeepTheCellInTheMiddleOfTheMap)
{
    Start(400, 300, k2x2, kSmallFrame);
    // Where 1x1 can still scroll the middle cell into the middle.
    ScrollTo(250, 150);
    const QPoint middle(ActiveMap().viewport()->width() / 2, ActiveMap().viewport()->height() / 2);
    PointAt(middle);
    const QString before = Pane();
    ASSERT_FALSE(before.isEmpty());
    Press(Qt::Key_Plus);
    EXPECT_EQ(ActiveMap().GetRenderer().GetViewMode(), k4x4);
    EXPECT_EQ(Pane(), before);
    Press(Qt::Key_Minus);
    Press(Qt::Key_Minus);
    EXPECT_EQ(ActiveMap().GetRenderer().GetViewMode(), k1x1);
    EXPECT_EQ(Pane(), before);
}

TEST_F(ZoomTest, ScrollPositionIsClampedByTheBars)
{
    Start(300, 200, k4x4, QSize(800, 600));
    const CScrollBarModel& across = ActiveMap().GetHorizontalModel();
    const CScrollBarModel& down = ActiveMap().GetVerticalModel();
    // At the top left a cell near the corner would need a negative position.
    PointAt({5, 5});
    CtrlWheel(ActiveMap(), {5, 5}, -1);
    EXPECT_EQ(ActiveMap().GetRenderer().GetViewMode(), k2x2);
    EXPECT_EQ(Scroll(), QPoint(0, 0));
    // At the bottom right a smaller mode cannot scroll as far.
    ActiveMap().SetViewMode(kSquareBig);
    ScrollTo(across.GetMaxPos(), down.GetMaxPos());
    Press(Qt::Key_Minus);
    EXPECT_EQ(ActiveMap().GetRenderer().GetViewMode(), k4x4);
    EXPECT_EQ(Scroll(), QPoint(across.GetMaxPos(), down.GetMaxPos()));
    Press(Qt::Key_Minus);
    Press(Qt::Key_Minus);
    // 300 x 200 cells of one pixel fit the client area: nothing to scroll.
    EXPECT_EQ(Scroll(), QPoint(0, 0));
}

TEST_F(ZoomTest, CommandsFollowTheActiveWindow)
{
    Start(60, 40, kSquareBig);
    EXPECT_FALSE(Frame().GetAction(ID_VIEW_ZOOMIN)->isEnabled());
    Frame().OnCommand(ID_WINDOW_NEW); // a new window starts in 2x2
    QApplication::processEvents();
    EXPECT_TRUE(Frame().GetAction(ID_VIEW_ZOOMIN)->isEnabled());
    Press(Qt::Key_Plus);
    EXPECT_EQ(ActiveMap().GetRenderer().GetViewMode(), k4x4);
    CloseAll();
    EXPECT_FALSE(Frame().GetAction(ID_VIEW_ZOOMIN)->isEnabled());
    EXPECT_FALSE(Frame().GetAction(ID_VIEW_ZOOMOUT)->isEnabled());
}

} // namespace
