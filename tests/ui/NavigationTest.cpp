// Finding one's way on a map through the real window: Fit to Window, Normal Size, a scale typed
// in per cent, panning by dragging, Go to Cell, full screen and the overview.

#include "MapShellFixture.h"

#include "app/MainFrame.h"
#include "app/OverviewDock.h"
#include "render/CellGeometry.h"
#include "render/ViewModes.h"
#include "res/Resource.h"
#include "support/ModalDriver.h"
#include "ui/GoToCellDialog.h"
#include "ui/MapWnd.h"
#include "ui/OverviewPanel.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

namespace {

using NavigationTest = MapShellFixture;

constexpr int k1x1 = 0, k2x2 = 1, k4x4 = 4, kHexA = 5, kDiamond = 7, kHexBig = 8, kDiamondBig = 10,
              kSquareBig = 12, kSquareLabels = 13;

QSize ShownSize(const CMapWnd& map)
{
    const SurfaceSize picture = map.GetRenderer().GetMapSurfaceSize();
    return QSize(map.GetScale().ToScreen(picture.width), map.GetScale().ToScreen(picture.height));
}

std::string Zoomed(const CMapWnd& map)
{
    return map.GetZoomText().toStdString();
}

// Fit to Window shows the whole map without scroll bars, at the largest rung of the family that
// fits: a mode at 100 % where one fits, the largest magnified for a small map, the smallest
// reduced for a large one; Normal Size goes back to 100 %.
TEST_F(NavigationTest, FitToWindowShowsTheWholeMapAtTheLargestScaleThatFits)
{
    // Large maps that the smallest mode shows reduced, maps that fit a mode at 100 %, small ones
    // magnified, one of a single column, a mode of no family.
    const struct
    {
        int columns, rows, mode;
    } cases[] = {
        {900, 600, kSquareBig}, {120, 90, kSquareBig}, {10, 7, k1x1},           {1, 400, k2x2},
        {900, 900, kHexBig},    {40, 30, kDiamond},    {50, 40, kSquareLabels},
    };
    Start(10, 7, k1x1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.columns) + " x " + std::to_string(c.rows));
        CloseAll();
        m_app->OpenDocumentFile(
            PlaceMap("fit" + std::to_string(c.columns) + ".map", c.columns, c.rows));
        QApplication::processEvents();
        ActiveMap().SetViewMode(c.mode);
        ScrollTo(0, 0);
        Frame().OnCommand(ID_VIEW_FIT);
        QApplication::processEvents();
        CMapWnd& map = ActiveMap();
        EXPECT_EQ(Frame().GetZoomPane()->text().toStdString(), Zoomed(map));
        EXPECT_EQ(kViewModes[map.GetRenderer().GetViewMode()].zoom.family,
                  kViewModes[c.mode].zoom.family);
        const QSize room = map.GetRoomWithoutBars();
        EXPECT_LE(ShownSize(map).width(), room.width());
        EXPECT_LE(ShownSize(map).height(), room.height());
        EXPECT_FALSE(map.GetHorizontalModel().IsVisible());
        EXPECT_FALSE(map.GetVerticalModel().IsVisible());
        // One rung larger no longer fits.
        if (map.CanZoom(1)) {
            map.ZoomAtCentre(1);
            EXPECT_TRUE(ShownSize(map).width() > room.width() ||
                        ShownSize(map).height() > room.height());
            Frame().OnCommand(ID_VIEW_FIT);
        }
        Frame().OnCommand(ID_VIEW_NORMAL_SIZE);
        EXPECT_TRUE(map.GetScale().IsNormal());
        EXPECT_FALSE(Frame().GetAction(ID_VIEW_NORMAL_SIZE)->isEnabled());
    }
}

// Zoom... and a double-click on the pane take a scale in per cent; it goes to the nearest whole
// factor, and Cancel leaves the scale.
TEST_F(NavigationTest, AScaleTypedInPerCent)
{
    Start(200, 150, kSquareBig);
    const struct
    {
        int typed;
        const char* shown;
    } cases[] = {{250, "Square (Big) 300 %"},
                 {100, "Square (Big) 100 %"},
                 {30, "Square (Big) 33 %"},
                 {1, "Square (Big) 1 %"},
                 {3200, "Square (Big) 3200 %"}};
    for (const auto& c : cases) {
        ModalScript script({Ending([&](QWidget* dialog) {
            auto spin = dialog->findChild<QSpinBox*>();
            ASSERT_NE(spin, nullptr);
            spin->setValue(c.typed);
            QTest::keyClick(spin, Qt::Key_Enter);
        })});
        Frame().OnCommand(ID_VIEW_ZOOM);
        EXPECT_TRUE(script.AllAnswered());
        EXPECT_EQ(Zoomed(ActiveMap()), c.shown);
    }
    // The pane asks too; Cancel changes nothing.
    ModalScript cancel({Ending([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); })});
    QTest::mouseDClick(Frame().GetZoomPane(), Qt::LeftButton);
    EXPECT_TRUE(cancel.AllAnswered());
    EXPECT_EQ(Zoomed(ActiveMap()), "Square (Big) 3200 %");
}

// The map follows a drag with the middle button, and with the left one while Space is held,
// clamped as the bars are; the hand closes while it drags.
TEST_F(NavigationTest, DraggingPansTheMap)
{
    Start(200, 150, kSquareBig);
    CMapWnd& map = ActiveMap();
    QWidget* client = map.viewport();
    ScrollTo(500, 400);
    const QPoint from(client->width() / 2, client->height() / 2);
    QTest::mousePress(client, Qt::MiddleButton, Qt::NoModifier, from);
    EXPECT_EQ(client->cursor().shape(), Qt::ClosedHandCursor);
    QTest::mouseMove(client, from + QPoint(30, -20));
    EXPECT_EQ(Scroll(), QPoint(470, 420));
    QTest::mouseRelease(client, Qt::MiddleButton, Qt::NoModifier, from + QPoint(30, -20));
    EXPECT_NE(client->cursor().shape(), Qt::ClosedHandCursor);

    // Space and the left button; far past the corner, the bars stop it.
    QTest::keyPress(&map, Qt::Key_Space);
    EXPECT_EQ(client->cursor().shape(), Qt::OpenHandCursor);
    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(client, from + QPoint(5000, 5000));
    EXPECT_EQ(Scroll(), QPoint(0, 0));
    QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, from + QPoint(5000, 5000));
    QTest::keyRelease(&map, Qt::Key_Space);
    EXPECT_NE(client->cursor().shape(), Qt::OpenHandCursor);
    // Without Space the left button does not pan.
    QTest::mousePress(client, Qt::LeftButton, Qt::NoModifier, from);
    QTest::mouseMove(client, from - QPoint(40, 40));
    QTest::mouseRelease(client, Qt::LeftButton, Qt::NoModifier, from - QPoint(40, 40));
    EXPECT_EQ(Scroll(), QPoint(0, 0));
}

// Go to Cell takes the column and the row, refuses a cell the map does not have in the dialog,
// with the map's size, and scrolls the cell into the middle of the window, marked for a moment.
TEST_F(NavigationTest, GoToCellCentresAndMarksTheCell)
{
    Start(300, 200, kHexBig);
    bool refused = false;
    auto typeCell = [](QWidget* dialog, const char* column, const char* row) {
        const QList<QLineEdit*> edits = dialog->findChildren<QLineEdit*>();
        ASSERT_EQ(edits.size(), 2);
        edits[0]->setText(column);
        edits[1]->setText(row);
        QTest::keyClick(edits[1], Qt::Key_Return);
    };
    ModalScript script({Ending([&](QWidget* dialog) {
        EXPECT_EQ(dialog->windowTitle(), "Go to Cell");
        typeCell(dialog, "300", "5");
        // Still open, and saying why.
        ASSERT_TRUE(dialog->isVisible());
        bool told = false;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            told = told || label->text().contains("300 x 200");
        }
        refused = told;
        typeCell(dialog, "151", "77");
    })});
    Frame().OnCommand(ID_VIEW_GOTO_CELL);
    EXPECT_TRUE(script.AllAnswered());
    EXPECT_TRUE(refused);
    CMapWnd& map = ActiveMap();
    const QRect cell = map.CellRectOnScreen(151, 77);
    const QPoint middle(map.viewport()->width() / 2, map.viewport()->height() / 2);
    EXPECT_LE(std::abs(cell.center().x() - middle.x()), 1);
    EXPECT_LE(std::abs(cell.center().y() - middle.y()), 1);
    ASSERT_TRUE(map.GetMarkedCell().has_value());
    EXPECT_EQ(*map.GetMarkedCell(), (CellPosition{151, 77}));
    PointAt(middle);
    EXPECT_EQ(Pane().toStdString(), "x 151, y 77: 12d5f (77151)");
    // The mark goes after its moment.
    QTest::qWait(CMapWnd::kMarkMilliseconds + 200);
    EXPECT_FALSE(map.GetMarkedCell().has_value());
}

// The cell's pixels on screen follow the scale: Go to Cell and the mark work magnified and reduced
// as at 100 %.
TEST_F(NavigationTest, ShowCellAtEveryScale)
{
    Start(600, 400, kDiamondBig);
    CMapWnd& map = ActiveMap();
    for (const CDisplayScale& scale : {CDisplayScale::Magnified(4), CDisplayScale::Reduced(3)}) {
        map.SetScale(scale, QPoint());
        ASSERT_TRUE(map.ShowCell(321, 211));
        const QPoint middle(map.viewport()->width() / 2, map.viewport()->height() / 2);
        PointAt(middle);
        const QRect cell = map.CellRectOnScreen(321, 211);
        EXPECT_TRUE(cell.adjusted(-1, -1, 1, 1).contains(middle)) << scale.GetPerCent();
    }
    EXPECT_FALSE(map.ShowCell(600, 0));
    EXPECT_FALSE(map.ShowCell(-1, 3));
}

// F11 puts the main window over the whole screen and back, as does Esc while it is there.
TEST_F(NavigationTest, FullScreenAndBack)
{
    Start(60, 40, k2x2);
    QAction* full = Frame().GetAction(ID_VIEW_FULL_SCREEN);
    EXPECT_FALSE(full->isChecked());
    QTest::keyClick(&Frame(), Qt::Key_F11);
    QApplication::processEvents();
    EXPECT_TRUE(Frame().isFullScreen());
    EXPECT_TRUE(full->isChecked());
    QTest::keyClick(&Frame(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_FALSE(Frame().isFullScreen());
    EXPECT_FALSE(full->isChecked());
    Frame().OnCommand(ID_VIEW_FULL_SCREEN);
    EXPECT_TRUE(Frame().isFullScreen());
    Frame().OnCommand(ID_VIEW_FULL_SCREEN);
    EXPECT_FALSE(Frame().isFullScreen());
}

// The overview shows the active window's whole map reduced, in its mode and palette, outlines the
// part it shows, and moves it there on a click; it follows the active window.
TEST_F(NavigationTest, TheOverviewFollowsAndMovesTheActiveWindow)
{
    Start(400, 300, kSquareBig, QSize(800, 600));
    Frame().OnCommand(ID_VIEW_OVERVIEW);
    QApplication::processEvents();
    COverviewDock* dock = Frame().GetOverviewDock();
    ASSERT_TRUE(dock->isVisible());
    EXPECT_TRUE(Frame().GetAction(ID_VIEW_OVERVIEW)->isChecked());
    COverviewPanel* panel = dock->GetPanel();
    panel->repaint();
    EXPECT_EQ(panel->GetMapWindow(), &ActiveMap());
    const QImage picture = panel->GetPicture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_LE(picture.width(), panel->width());
    EXPECT_LE(picture.height(), panel->height());

    // The outline is the part shown, and moves as the window scrolls.
    const QRect before = panel->GetShownOutline();
    EXPECT_EQ(before.topLeft(), QPoint(0, 0));
    QSignalSpy moved(&ActiveMap(), &CMapWnd::ShownPartChanged);
    ScrollTo(1200, 900);
    EXPECT_GT(moved.count(), 0) << "the panel is not told to paint the outline again";
    const QRect after = panel->GetShownOutline();
    EXPECT_LE(std::abs(after.width() - before.width()), 1);
    EXPECT_LE(std::abs(after.height() - before.height()), 1);
    EXPECT_GT(after.left(), before.left());
    // A click puts the point clicked in the middle of the window.
    const QPoint click(picture.width() / 2, picture.height() / 2);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, click);
    EXPECT_LE(std::abs(panel->GetShownOutline().center().x() - click.x()), 2);
    EXPECT_LE(std::abs(panel->GetShownOutline().center().y() - click.y()), 2);

    // A new window, in 2x2: the overview follows it.
    Frame().OnCommand(ID_WINDOW_NEW);
    QApplication::processEvents();
    EXPECT_EQ(panel->GetMapWindow(), &ActiveMap());
    panel->repaint();
    EXPECT_NE(panel->GetPicture(), picture);
    Frame().OnCommand(ID_VIEW_OVERVIEW);
    EXPECT_FALSE(dock->isVisible());
}

} // namespace
