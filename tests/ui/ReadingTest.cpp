// Reading a map through the real window: the legend, Find Value and its marks, the grid, Copy and
// Copy Cell, and the cell cursor. Marks and grid are on the screen only: the picture exported or
// copied never holds them.

#include "MapShellFixture.h"

#include "MapFileWriter.h"

#include "app/FindBar.h"
#include "app/LegendDock.h"
#include "app/MainFrame.h"
#include "map/MapGrid.h"
#include "render/MapRenderer.h"
#include "render/MemCanvas.h"
#include "res/Resource.h"
#include "support/MapFixtures.h"
#include "support/MapWindowPixels.h"
#include "support/ModalDriver.h"
#include "support/TempDir.h"
#include "ui/LegendModel.h"
#include "ui/MapWnd.h"
#include "ui/VellumView.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QColorDialog>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QStatusBar>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

constexpr int k1x1 = 0, k4x4 = 4, kHexBig = 8, kSquareBig = 12;

class ReadingTest : public MapShellFixture
{
protected:
    QString StatusMessage() { return Frame().statusBar()->currentMessage(); }

    // Types into the find bar as the user does.
    void Find(const char* text)
    {
        QTest::keyClick(&Frame(), Qt::Key_F, Qt::ControlModifier);
        QLineEdit* field = Frame().GetFindBar()->GetField();
        ASSERT_TRUE(field->hasFocus());
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    // Whether the client area shows exactly the picture at the scroll position.
    bool ShowsPlainPicture() { return ShowsMapAtScrollPosition(ActiveMap()); }
};

// The cells of the fixture's maps hold c + 1000 r: a map of 7 x 3 holds 21 values once each;
// this one holds the values 0 to 4 in counts 1, 2, 3, 4 and 6.
std::string PlaceCounted(const TempDir& dir)
{
    const std::string path = dir.Path("counted.map");
    const std::vector<std::uint32_t> cells = {0, 1, 1, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4};
    EXPECT_TRUE(WriteMapFile(path, EncodeMapFile(Header(4, 4), cells)));
    return path;
}

TEST_F(ReadingTest, TheLegendCountsTheValuesAndFollowsTheActiveWindow)
{
    Start(7, 3, k4x4);
    CLegendDock* legend = Frame().GetLegendDock();
    legend->show();
    QTableView* table = legend->GetTable();
    EXPECT_EQ(table->model()->rowCount(), 21);
    m_app->OpenDocumentFile(PlaceCounted(m_dir));
    QApplication::processEvents();
    ASSERT_EQ(table->model()->rowCount(), 5);
    auto cellText = [&](int row, int column) {
        return table->model()->index(row, column).data().toString().toStdString();
    };
    EXPECT_EQ(cellText(4, CLegendModel::HexColumn), "4");
    EXPECT_EQ(cellText(4, CLegendModel::CountColumn), "6");
    EXPECT_EQ(cellText(4, CLegendModel::ShareColumn), "37.50 %");
    // By count, most first.
    table->sortByColumn(CLegendModel::CountColumn, Qt::DescendingOrder);
    EXPECT_EQ(cellText(0, CLegendModel::HexColumn), "4");
    EXPECT_EQ(cellText(4, CLegendModel::HexColumn), "0");
    // Its swatch is the window's colour of the value.
    ActiveMap().SetPaletteColor(4, 0x0000FF, true);
    QApplication::processEvents();
    EXPECT_EQ(table->model()->index(0, CLegendModel::ColourColumn).data(Qt::DecorationRole),
              QVariant(QColor(0xFF, 0, 0)));
    // Back to the first window.
    QTest::keyClick(&Frame(), Qt::Key_F6, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(table->model()->rowCount(), 21);
}

// Selecting a row marks its value's cells; a double-click sets its colour through the colour
// picker, the current one chosen at first, and the window draws again from its corner.
TEST_F(ReadingTest, TheLegendMarksAValueAndSetsItsColour)
{
    Start(7, 3, k4x4);
    m_app->OpenDocumentFile(PlaceCounted(m_dir));
    QApplication::processEvents();
    CLegendDock* legend = Frame().GetLegendDock();
    legend->show();
    QApplication::processEvents();
    QTableView* table = legend->GetTable();
    table->selectRow(2); // the value 2
    EXPECT_EQ(ActiveMap().GetMarkedValues(), (ValueRange{2, 2}));
    EXPECT_FALSE(ShowsPlainPicture());

    ModalScript script({Ending([](QWidget* dialog) {
        auto picker = qobject_cast<QColorDialog*>(dialog);
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->currentColor(), QColor(0xd0, 0xe0, 0xd0)); // entry 2's default
        picker->setCurrentColor(QColor(0x12, 0x34, 0x56));
        picker->accept();
    })});
    const QModelIndex swatch = table->model()->index(2, CLegendModel::ColourColumn);
    table->scrollTo(swatch);
    const QRect row = table->visualRect(swatch);
    ASSERT_TRUE(table->viewport()->rect().contains(row.center())) << "the row is not shown";
    // A double-click as the system reports one: a press, then the press that doubles it.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_TRUE(script.AllAnswered());
    EXPECT_EQ(ActiveMap().GetRenderer().GetPalette().GetMain(2), COLORREF{0x563412});
    EXPECT_EQ(Scroll(), QPoint(0, 0));
}

TEST_F(ReadingTest, FindValueMarksCountsAndStepsThroughTheCells)
{
    Start(7, 3, kHexBig);
    m_app->OpenDocumentFile(PlaceCounted(m_dir));
    QApplication::processEvents();
    Find("3");
    EXPECT_EQ(ActiveMap().GetMarkedValues(), (ValueRange{3, 3}));
    EXPECT_EQ(StatusMessage().toStdString(), "4 cells hold 3.");
    Find("1-2");
    EXPECT_EQ(StatusMessage().toStdString(), "5 cells hold 1-2.");
    Find("9");
    EXPECT_EQ(StatusMessage().toStdString(), "No cell holds 9.");
    Find("zz");
    EXPECT_FALSE(ActiveMap().GetMarkedValues());
    EXPECT_NE(StatusMessage().indexOf("hexadecimal"), -1);
    // F3 and Shift+F3 in row order, round the ends: the cells of 3 are 6, 7, 8 and 9.
    Find("3");
    const struct
    {
        Qt::KeyboardModifiers modifiers;
        CellPosition cell;
    } steps[] = {{Qt::NoModifier, {2, 1}},   {Qt::NoModifier, {3, 1}}, {Qt::NoModifier, {0, 2}},
                 {Qt::NoModifier, {1, 2}},   {Qt::NoModifier, {2, 1}}, {Qt::ShiftModifier, {1, 2}},
                 {Qt::ShiftModifier, {0, 2}}};
    for (const auto& step : steps) {
        QTest::keyClick(&Frame(), Qt::Key_F3, step.modifiers);
        ASSERT_TRUE(ActiveMap().GetMarkedCell());
        EXPECT_EQ(*ActiveMap().GetMarkedCell(), step.cell);
    }
    // Esc in the bar ends the marking.
    QTest::keyClick(Frame().GetFindBar()->GetField(), Qt::Key_Escape);
    EXPECT_FALSE(ActiveMap().GetMarkedValues());
    EXPECT_FALSE(Frame().GetFindBar()->isVisible());
}

// The marks and the grid show on the screen only: what is exported and copied is the plain
// picture, and so is the screen once they go.
TEST_F(ReadingTest, MarksAndGridNeverReachThePicture)
{
    Start(40, 30, kSquareBig);
    CMemCanvas plain;
    ActiveMap().GetRenderer().RenderMap(plain);
    ActiveMap().SetMarkedValues(ValueRange{0, 1005});
    ActiveMap().SetGridShown(true);
    ActiveMap().SetCellCursorShown(true);
    EXPECT_FALSE(ShowsPlainPicture());
    CMemCanvas marked;
    ActiveMap().GetRenderer().RenderMap(marked);
    ASSERT_EQ(marked.GetWidth(), plain.GetWidth());
    EXPECT_TRUE(std::equal(plain.GetPixels(),
                           plain.GetPixels() +
                               static_cast<std::size_t>(plain.GetWidth()) * plain.GetHeight(),
                           marked.GetPixels()));
    QTest::keyClick(&Frame(), Qt::Key_C, Qt::ControlModifier);
    const QImage copied = QApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(copied.size(), QSize(plain.GetWidth(), plain.GetHeight()));
    for (int y = 0; y < copied.height(); ++y) {
        ASSERT_EQ(std::memcmp(copied.constScanLine(y), plain.GetPixels() + y * plain.GetStride(),
                              static_cast<std::size_t>(plain.GetWidth()) * sizeof(Pixel)),
                  0)
            << "row " << y;
    }
    ActiveMap().SetMarkedValues(std::nullopt);
    ActiveMap().SetGridShown(false);
    ActiveMap().SetCellCursorShown(false);
    EXPECT_TRUE(ShowsPlainPicture());
}

// Grid lines only where cells are at least four screen pixels across.
TEST_F(ReadingTest, TheGridShowsWhereCellsAreLargeEnough)
{
    Start(200, 150, k1x1);
    Frame().OnCommand(ID_VIEW_SHOW_GRID);
    EXPECT_TRUE(ActiveMap().IsGridShown());
    EXPECT_TRUE(Frame().GetAction(ID_VIEW_SHOW_GRID)->isChecked());
    EXPECT_TRUE(ShowsPlainPicture()) << "one-pixel cells have no room for lines";
    ActiveMap().SetScale(CDisplayScale::Magnified(4), QPoint());
    EXPECT_FALSE(ShowsPlainPicture());
    ActiveMap().SetViewMode(kHexBig);
    ActiveMap().NormalSize();
    EXPECT_FALSE(ShowsPlainPicture());
    Frame().OnCommand(ID_VIEW_SHOW_GRID);
    EXPECT_FALSE(Frame().GetAction(ID_VIEW_SHOW_GRID)->isChecked());
    EXPECT_TRUE(ShowsPlainPicture());
}

// Copy puts the very file Export Picture writes on the clipboard, and its image; a picture too
// large is refused with a box that says so.
TEST_F(ReadingTest, CopyPutsTheExportedPictureOnTheClipboard)
{
    Start(40, 30, kHexBig);
    QTest::keyClick(&Frame(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat("image/png"));
    ASSERT_TRUE(data->hasImage());
    const std::string png = m_dir.Path("exported.png");
    {
        ModalScript answers({ChooseFile(png)});
        Frame().OnCommand(ID_FILE_EXPORT_PICTURE);
        EXPECT_TRUE(answers.AllAnswered());
    }
    const QByteArray copied = data->data("image/png");
    EXPECT_EQ(std::string(copied.constData(), static_cast<std::size_t>(copied.size())),
              ReadFileBytes(png));

    // 1,000,000 x 1 cells in Hex (Big): 16 million pixels across.
    m_app->OpenDocumentFile(PlaceMap("wide.map", 1000000, 1));
    QApplication::processEvents();
    ActiveMap().SetViewMode(kHexBig);
    QString box;
    ModalScript refusal({PressOk(box)});
    QTest::keyClick(&Frame(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_TRUE(refusal.AllAnswered());
    EXPECT_NE(box.indexOf("too large for the clipboard"), -1) << box.toStdString();
}

TEST_F(ReadingTest, CopyCellCopiesThePaneOrTheCursor)
{
    Start(60, 40, k4x4);
    QApplication::clipboard()->clear();
    PointAt({9, 13});
    QTest::keyClick(&Frame(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), Pane());
    EXPECT_EQ(Pane().toStdString(), "x 2, y 3: bba (3002)");
    ActiveMap().SetCellCursorShown(true);
    ActiveMap().MoveCellCursorTo(5, 7);
    QTest::keyClick(&Frame(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), "x 5, y 7: 1b5d (7005)");
}

// Enter puts a cell cursor on the map; the arrows move it a cell at a time and the window follows
// it; the pane names its cell; Esc takes it away, and the arrows scroll again.
TEST_F(ReadingTest, TheCellCursorMovesByKeysAndTheWindowFollows)
{
    Start(300, 200, kSquareBig);
    CMapWnd& map = ActiveMap();
    map.setFocus();
    QTest::keyClick(&map, Qt::Key_Return);
    ASSERT_TRUE(map.GetCellCursor().has_value());
    const CellPosition start = *map.GetCellCursor();
    EXPECT_EQ(Pane(), map.GetPointerText());
    QTest::keyClick(&map, Qt::Key_Right);
    QTest::keyClick(&map, Qt::Key_Down);
    EXPECT_EQ(*map.GetCellCursor(), (CellPosition{start.column + 1, start.row + 1}));
    EXPECT_NE(Pane().indexOf(QString("x %1, y %2:").arg(start.column + 1).arg(start.row + 1)), -1);
    // Far to the right: the window scrolls so that the cursor stays in view.
    for (int i = 0; i < 80; ++i) {
        QTest::keyClick(&map, Qt::Key_Right);
    }
    const QRect cell = map.CellRectOnScreen(map.GetCellCursor()->column, map.GetCellCursor()->row);
    EXPECT_TRUE(map.viewport()->rect().contains(cell));
    EXPECT_GT(Scroll().x(), 0);
    // Its cell is told to assistive technology.
    EXPECT_NE(map.accessibleDescription().indexOf(Pane()), -1);
    QTest::keyClick(&map, Qt::Key_Escape);
    EXPECT_FALSE(map.GetCellCursor().has_value());
    const QPoint before = Scroll();
    QTest::keyClick(&map, Qt::Key_Left);
    EXPECT_EQ(Scroll().x(), before.x() - map.GetKeyStep(Qt::Horizontal));
    // The menu's item turns it on too, and shows it is on.
    Frame().OnCommand(ID_VIEW_CELL_CURSOR);
    EXPECT_TRUE(map.IsCellCursorShown());
    EXPECT_TRUE(Frame().GetAction(ID_VIEW_CELL_CURSOR)->isChecked());
}

} // namespace
