#include "MapShellFixture.h"

#include "map/MapGrid.h"
#include "render/CellGeometry.h"
#include "render/ViewModes.h"
#include "render/ZoomSteps.h"
#include "res/Resource.h"
#include "ui/MapWnd.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// The mode and scale as the status bar names them.
std::string Zoomed(const CMapWnd& map)
{
    return map.GetZoomText().toStdString();
}

std::string ModeAt(int mode, int perCent)
{
    return std::string(kViewModes[mode].menuText) + " " + std::to_string(perCent) + " %";
}

// Zoom In goes through the family's modes, then magnifies the largest to 3200 %; Zoom Out comes
// back and reduces the smallest to 1 %; the command is disabled at either end.
TEST_F(ZoomTest, KeysStepThroughEachFamilyThenItsScales)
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
    const std::vector<int> magnified = {200, 300, 400, 600, 800, 1200, 1600, 2400, 3200};
    const std::vector<int> reduced = {50, 33, 25, 17, 13, 8, 6, 4, 3, 2, 1};
    for (const std::vector<int>& family : families) {
        SCOPED_TRACE(kViewModes[family.front()].menuText);
        ActiveMap().SetViewMode(family.front());
        std::vector<std::string> up;
        for (int mode : family) {
            up.push_back(ModeAt(mode, 100));
        }
        for (int perCent : magnified) {
            up.push_back(ModeAt(family.back(), perCent));
        }
        EXPECT_EQ(Zoomed(ActiveMap()), up.front());
        for (std::size_t i = 1; i < up.size(); ++i) {
            EXPECT_TRUE(Frame().GetAction(ID_VIEW_ZOOMIN)->isEnabled());
            Press(Qt::Key_Plus);
            EXPECT_EQ(Zoomed(ActiveMap()), up[i]);
            EXPECT_EQ(Frame().GetZoomPane()->text().toStdString(), up[i]);
        }
        // At 3200 % Zoom In is disabled and its key does nothing.
        EXPECT_FALSE(Frame().GetAction(ID_VIEW_ZOOMIN)->isEnabled());
        Press(Qt::Key_Plus);
        EXPECT_EQ(Zoomed(ActiveMap()), up.back());
        for (std::size_t i = up.size() - 1; i-- > 0;) {
            Press(Qt::Key_Minus);
            EXPECT_EQ(Zoomed(ActiveMap()), up[i]);
        }
        for (int perCent : reduced) {
            EXPECT_TRUE(Frame().GetAction(ID_VIEW_ZOOMOUT)->isEnabled());
            Press(Qt::Key_Minus);
            EXPECT_EQ(Zoomed(ActiveMap()), ModeAt(family.front(), perCent));
        }
        EXPECT_FALSE(Frame().GetAction(ID_VIEW_ZOOMOUT)->isEnabled());
        Frame().OnCommand(ID_VIEW_NORMAL_SIZE);
        EXPECT_EQ(Zoomed(ActiveMap()), up.front());
    }
}

// A mode of no family is a family of its own: its zoom only scales it; "None" has nothing to
// scale.
TEST_F(ZoomTest, ModesOutsideTheFamiliesOnlyScale)
{
    Start(60, 40, k1x1);
    for (int mode : {k3x3L, 3, kDiamondL, kHexLabels, kDiamondLabels, kSquareLabels}) {
        SCOPED_TRACE(kViewModes[mode].menuText);
        Frame().OnCommand(kFirstViewModeCommand + mode);
        Press(Qt::Key_Plus);
        EXPECT_EQ(Zoomed(ActiveMap()), ModeAt(mode, 200));
        Press(Qt::Key_Minus);
        Press(Qt::Key_Minus);
        EXPECT_EQ(Zoomed(ActiveMap()), ModeAt(mode, 50));
        CtrlWheel(ActiveMap(), {20, 20}, 1);
        EXPECT_EQ(Zoomed(ActiveMap()), ModeAt(mode, 100));
    }
    Frame().OnCommand(kFirstViewModeCommand + kNone);
    EXPECT_FALSE(Frame().GetAction(ID_VIEW_ZOOMIN)->isEnabled());
    EXPECT_FALSE(Frame().GetAction(ID_VIEW_ZOOMOUT)->isEnabled());
    Press(Qt::Key_Plus);
    EXPECT_EQ(ActiveMap().GetScale(), CDisplayScale());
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
    EXPECT_EQ(in->statusTip(), "Show the map in the next larger mode of its kind, then magnified");
    EXPECT_EQ(out->statusTip(), "Show the map in the next smaller mode of its kind, then reduced");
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

// The column and row the pointer pane names.
QPoint NamedCell(const QString& pane)
{
    int column = -1, row = -1;
    std::sscanf(pane.toStdString().c_str(), "x %d, y %d", &column, &row);
    return QPoint(column, row);
}

// A scale step keeps the cell under the pointer too, wherever in the client area the pointer is:
// magnified, that very cell, and back; reduced, where a screen pixel shows the average of a square
// of cells, one of the cells of that square.
TEST_F(ZoomTest, ScaleStepsKeepTheCellUnderThePointer)
{
    Start(900, 900, kSquareBig, kSmallFrame);
    const QSize client = ActiveMap().viewport()->size();
    const QPoint points[] = {{client.width() / 3, client.height() / 4},
                             {client.width() * 3 / 4, client.height() * 2 / 3},
                             {client.width() / 2, client.height() / 2}};
    for (const auto& [mode, notches] :
         {std::pair{kSquareBig, 1}, std::pair{kSquareBig, 3}, std::pair{kHexBig, 2},
          std::pair{k1x1, -1}, std::pair{kHexA, -2}, std::pair{kDiamond, -1}}) {
        for (const QPoint& at : points) {
            SCOPED_TRACE(std::string(kViewModes[mode].menuText) + " by " + std::to_string(notches));
            ActiveMap().SetViewMode(mode);
            ActiveMap().NormalSize();
            const CScrollBarModel& across = ActiveMap().GetHorizontalModel();
            const CScrollBarModel& down = ActiveMap().GetVerticalModel();
            ScrollTo(across.GetMaxPos() / 2, down.GetMaxPos() / 2);
            PointAt(at);
            const QString before = Pane();
            ASSERT_FALSE(before.isEmpty());
            CtrlWheel(ActiveMap(), at, notches);
            const CDisplayScale scale = ActiveMap().GetScale();
            EXPECT_EQ(ActiveMap().GetRenderer().GetViewMode(), mode);
            ASSERT_FALSE(scale.IsNormal());
            if (scale.GetMagnify() > 1) {
                EXPECT_EQ(Pane(), before);
                CtrlWheel(ActiveMap(), at, -notches);
                EXPECT_TRUE(ActiveMap().GetScale().IsNormal());
                EXPECT_EQ(Pane(), before);
                continue;
            }
            // A square of d x d pixels of the mode's picture under the pointer's pixel.
            const CCellGeometry& geometry = *ActiveMap().GetRenderer().GetGeometry();
            const int reach =
                scale.GetReduce() / std::min(geometry.GetPitchX(), geometry.GetPitchY()) + 1;
            const QPoint moved = NamedCell(Pane()) - NamedCell(before);
            EXPECT_LE(std::abs(moved.x()), reach) << Pane().toStdString();
            EXPECT_LE(std::abs(moved.y()), reach) << Pane().toStdString();
        }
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
    ActiveMap().SetScale(CDisplayScale::Magnified(CDisplayScale::kMaxMagnify), QPoint());
    EXPECT_FALSE(Frame().GetAction(ID_VIEW_ZOOMIN)->isEnabled());
    Frame().OnCommand(ID_WINDOW_NEW); // a new window starts in 2x2 at 100 %
    QApplication::processEvents();
    EXPECT_TRUE(Frame().GetAction(ID_VIEW_ZOOMIN)->isEnabled());
    Press(Qt::Key_Plus);
    EXPECT_EQ(ActiveMap().GetRenderer().GetViewMode(), k4x4);
    CloseAll();
    EXPECT_FALSE(Frame().GetAction(ID_VIEW_ZOOMIN)->isEnabled());
    EXPECT_FALSE(Frame().GetAction(ID_VIEW_ZOOMOUT)->isEnabled());
}

} // namespace
