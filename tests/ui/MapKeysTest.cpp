/*
 * Drives the map window with the keyboard and checks where its scroll position ends up. The
 * fixture opens a map in a frame, and keys go to whatever widget has the focus, so the scrolling
 * tests depend on the map getting the focus when its window is activated, which the first test
 * checks. Expected positions are worked out from the map's scroll bar models, and the Qt scroll
 * bars are compared with the same models. The last test makes sure that no action of the frame has
 * one of the scroll keys as its shortcut.
 */
#include "MapShellFixture.h"

#include "res/Resource.h"
#include "ui/MapWnd.h"
#include "ui/VellumView.h"

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using MapKeysTest = MapShellFixture;

// Keys go wherever the keyboard is, as the user's would.
void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The assertion leaves only Press when nothing has the focus; the calling test goes on with
    // its failure recorded. Events are processed after the key so that queued work is done before
    // the caller reads the position.
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, key, modifiers);
    QApplication::processEvents();
}

// A window becomes active here by starting, by opening a second map, by opening another window and
// by Ctrl+Tab, and the focus has to follow each time.
TEST_F(MapKeysTest, ActivatedWindowsGiveTheirMapTheKeyboard)
{
    Start(400, 300, 1);
    EXPECT_EQ(QApplication::focusWidget(), &ActiveMap());
    ASSERT_TRUE(m_app->OpenDocumentFile(PlaceMap("second.map", 400, 300)));
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &ActiveMap());
    Frame().OnCommand(ID_WINDOW_NEW);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), &ActiveMap());
    // Ctrl+Tab, the menu's window list and a click on another window all activate one.
    CChildFrame* before = Active();
    Press(Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_NE(Active(), before);
    EXPECT_EQ(QApplication::focusWidget(), &ActiveMap());
    Press(Qt::Key_Right);
    // The last step shows that keys really reach the newly active map: one Right from the origin
    // moves it by the minimum step across and not at all down.
    EXPECT_EQ(Scroll(), QPoint(CMapWnd::kMinimumKeyStep, 0));
}

struct KeyCase
{
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Where the scroll position goes from (200, 150); -1 for the page and -2 for the farthest
    // position stand for values of the bars.
    int x, y;
};

// Negative, so they cannot be mistaken for a scroll position, which is never below 0.
constexpr int kPage = -1, kFar = -2;

// Arrows move 16 pixels from (200, 150), for example 200 + 16 = 216 and 150 - 16 = 134. Home and
// End alone move across only; with Ctrl they move both ways.
const KeyCase kKeyCases[] = {
    {"Right", Qt::Key_Right, Qt::NoModifier, 216, 150},
    {"Left", Qt::Key_Left, Qt::NoModifier, 184, 150},
    {"Down", Qt::Key_Down, Qt::NoModifier, 200, 166},
    {"Up", Qt::Key_Up, Qt::NoModifier, 200, 134},
    {"PageDown", Qt::Key_PageDown, Qt::NoModifier, 200, kPage},
    {"PageUp", Qt::Key_PageUp, Qt::NoModifier, 200, 0},
    {"ShiftPageDown", Qt::Key_PageDown, Qt::ShiftModifier, kPage, 150},
    {"ShiftPageUp", Qt::Key_PageUp, Qt::ShiftModifier, 0, 150},
    {"Home", Qt::Key_Home, Qt::NoModifier, 0, 150},
    {"End", Qt::Key_End, Qt::NoModifier, kFar, 150},
    {"CtrlHome", Qt::Key_Home, Qt::ControlModifier, 0, 0},
    {"CtrlEnd", Qt::Key_End, Qt::ControlModifier, kFar, kFar},
};

class MapKeyCases : public MapKeysTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(MapKeyCases, ScrollThroughTheBarsAndTheirClamping)
{
    const KeyCase& c = GetParam();
    // 2x2 cells: a surface of 2000 x 1600 pixels.
    Start(1000, 800, 1);
    ScrollTo(200, 150);
    const CScrollBarModel& across = ActiveMap().GetHorizontalModel();
    const CScrollBarModel& down = ActiveMap().GetVerticalModel();
    const auto value = [](int wanted, int start, const CScrollBarModel& bar) {
        return wanted == kPage ? start + bar.GetPage() : wanted == kFar ? bar.GetMaxPos() : wanted;
    };
    // Pages up from 150 and 200 end at the top and left: the client area is larger.
    ASSERT_GT(down.GetPage(), 150);
    ASSERT_GT(across.GetPage(), 200);
    Press(c.key, c.modifiers);
    EXPECT_EQ(Scroll(), QPoint(value(c.x, 200, across), value(c.y, 150, down)));
    // The Qt bars show the same.
    EXPECT_EQ(ActiveMap().horizontalScrollBar()->value(), across.GetPos());
    EXPECT_EQ(ActiveMap().verticalScrollBar()->value(), down.GetPos());
    // Past the ends the keys stop where the bars stop.
    for (int i = 0; i < 100; ++i) {
        // A hundred more presses are enough even for the arrows: Left needs 12 to get from 184 to
        // 0, and Down asks for 166 + 1600 = 1766 on a surface 1600 high.
        Press(c.key, c.modifiers);
    }
    EXPECT_GE(across.GetPos(), 0);
    EXPECT_LE(across.GetPos(), across.GetMaxPos());
    EXPECT_GE(down.GetPos(), 0);
    EXPECT_LE(down.GetPos(), down.GetMaxPos());
}

INSTANTIATE_TEST_SUITE_P(Keys, MapKeyCases, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& generated) {
                             // gtest allows only letters, digits and underscores in these names
                             // and wants each one to be different, so a new row needs a name like
                             // that.
                             return std::string(generated.param.name);
                         });

// No cell pitch listed is above 16, so the minimum decides each step: Square (Big) would move 12
// and Hex (Big) 8 downwards, but both move 16.
TEST_F(MapKeysTest, ArrowsStepOneCellAndAtLeastSixteenPixels)
{
    Start(400, 300, 1, kSmallFrame);
    const struct
    {
        int mode;
        int across, down;
    } cases[] = {
        {0, 16, 16},  // 1x1
        {4, 16, 16},  // 4x4
        {5, 16, 16},  // Hex A: 5 x 3 pitch
        {8, 16, 16},  // Hex (Big): 16 x 8 pitch
        {12, 16, 16}, // Square (Big): 12 pitch
        {14, 16, 16}, // None: no cells, no surface to scroll over
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ActiveMap().SetViewMode(c.mode);
        EXPECT_EQ(ActiveMap().GetKeyStep(Qt::Horizontal), c.across);
        EXPECT_EQ(ActiveMap().GetKeyStep(Qt::Vertical), c.down);
        if (c.mode == 14) {
            continue;
        }
        // Going back to (40, 40) for each mode keeps the expected position at (56, 56), whatever
        // the mode before left behind.
        ScrollTo(40, 40);
        Press(Qt::Key_Right);
        Press(Qt::Key_Down);
        EXPECT_EQ(Scroll(), QPoint(40 + c.across, 40 + c.down));
    }
}

// The bars keep a single step of 1 of their own, apart from the 16 pixels of the arrow keys: 40
// becomes 41 across and 39 down.
TEST_F(MapKeysTest, TheBarsOwnArrowsStillMoveOnePixel)
{
    Start(400, 300, 1, kSmallFrame);
    ScrollTo(40, 40);
    ActiveMap().horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ActiveMap().verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    EXPECT_EQ(Scroll(), QPoint(41, 39));
}

TEST_F(MapKeysTest, NoCommandTakesTheScrollKeys)
{
    Start(20, 10, 1);
    const QKeySequence scrollKeys[] = {
        QKeySequence(Qt::Key_Left),
        QKeySequence(Qt::Key_Right),
        QKeySequence(Qt::Key_Up),
        QKeySequence(Qt::Key_Down),
        QKeySequence(Qt::Key_PageUp),
        QKeySequence(Qt::Key_PageDown),
        QKeySequence(Qt::SHIFT | Qt::Key_PageUp),
        QKeySequence(Qt::SHIFT | Qt::Key_PageDown),
        QKeySequence(Qt::Key_Home),
        QKeySequence(Qt::Key_End),
        QKeySequence(Qt::CTRL | Qt::Key_Home),
        QKeySequence(Qt::CTRL | Qt::Key_End),
    };
    // An action's shortcut is handled before the focused widget gets the key press, so one that
    // used a scroll key would stop the map from scrolling. The search covers actions at any depth
    // below the frame.
    for (const QAction* action : Frame().findChildren<QAction*>()) {
        for (const QKeySequence& key : scrollKeys) {
            // Looks at all shortcuts of an action, not just its first. Only the same whole
            // combination counts, so Ctrl+Left would not clash with Left.
            EXPECT_FALSE(action->shortcuts().contains(key))
                << action->text().toStdString() << " takes " << key.toString().toStdString();
        }
    }
}

} // namespace
