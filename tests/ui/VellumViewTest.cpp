/*
 * Exercises a view on screen: its header strip, the map window below it, and the commands that
 * change the view mode and the palette. A map file is written and opened in the document, views of
 * it are shown, and the view's command handlers are called directly, with dialogs answered by a
 * ModalScript queued beforehand. Results are read from the renderer's state and from pixels. To
 * tell whether a command rendered, tests overwrite one pixel of the map with kPoke and look
 * whether it survived. Views share the document's grid, while mode and palette belong to each
 * view's own map window.
 */
#include "ui/VellumView.h"

#include "MapFileWriter.h"
#include "map/MapSizeText.h"
#include "render/PaletteFile.h"
#include "support/CaseName.h"
#include "support/MapWindowPixels.h"
#include "support/ModalDriver.h"
#include "support/ShownView.h"
#include "support/TempDir.h"
#include "ui/MapWnd.h"
#include "ui/VellumDoc.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A 64 x 32 map in which every value 0..255 appears: value v at (v % 64, v / 64).
std::string Map64x32(std::size_t cellsWritten = 64 * 32, bool endTag = true)
{
    // The header says 64 x 32 whatever number of cells follows, so fewer cells make a map that is
    // cut short.
    MapFileHeader header;
    header.width = 64;
    header.height = 32;
    std::vector<std::uint32_t> cells;
    for (std::size_t i = 0; i < cellsWritten; ++i) {
        // The values start again every 256 cells, that is every 4 rows: cell 256 at (0, 4) holds 0
        // again.
        cells.push_back(static_cast<std::uint32_t>(i & 0xFF));
    }
    return EncodeMapFile(header, cells, endTag);
}

// Fills in the Set Color dialog and ends it with OK (button 1) or Cancel (button 2).
ModalScript::Step SetColorAnswer(const QString& index, const QString& colour, const char* button)
{
    // Captures by copy, because the step runs after this function has returned, when the dialog is
    // up.
    return [=](QWidget* dialog) {
        auto indexEdit = dialog->findChild<QLineEdit*>("dlgitem-100");
        auto colourEdit = dialog->findChild<QLineEdit*>("dlgitem-101");
        auto end = dialog->findChild<QPushButton*>(button);
        // An unexpected dialog is still closed, as leaving it open would keep the command under
        // test from returning.
        if (!indexEdit || !colourEdit || !end) {
            ADD_FAILURE() << "not the Set Color dialog: " << dialog->windowTitle().toStdString();
            return Dismiss(dialog);
        }
        EXPECT_EQ(dialog->windowTitle(), "Set Color");
        EXPECT_EQ(indexEdit->text(), "0");
        EXPECT_EQ(colourEdit->text(), "");
        indexEdit->setText(index);
        colourEdit->setText(colour);
        end->click();
    };
}

// Picks the file in the file dialog and accepts it; an empty path cancels the dialog.
ModalScript::Step FileAnswer(const std::string& path)
{
    return ChooseFile(path, [](QFileDialog* dialog) {
        // value(0) gives an empty string when there are no filters, so that case fails the check
        // instead of reading past the end.
        EXPECT_TRUE(dialog->nameFilters().value(0).contains("*.ini"));
    });
}

// What loading a palette file written from this palette gives: the main colours, and the shades
// that the entry rule derives from them.
CMapPalette Reloaded(const CMapPalette& palette)
{
    CMapPalette loaded;
    for (int i = 0; i < CMapPalette::kSize; ++i) {
        loaded.SetEntry(static_cast<std::uint32_t>(i), palette.GetMain(i));
    }
    return loaded;
}

class VellumViewTest : public ::testing::Test
{
protected:
    void Open(const std::string& bytes)
    {
        m_path = m_dir.Path("map.map");
        ASSERT_TRUE(WriteMapFile(m_path, bytes));
        ASSERT_TRUE(m_doc.OpenFile(m_path));
    }

    CVellumView& ShowView(QSize size = QSize(400, 300))
    {
        // The :: is needed, since the member of the same name hides the free function. The vector
        // owns the view, and the reference stays good when more are added, because growth moves
        // the pointers and not the views.
        m_views.push_back(::ShowView(m_doc, size));
        return *m_views.back();
    }

    // The map painted, its repaint done, and one of its pixels poked.
    CMapWnd& Poked(CVellumView& view)
    {
        CMapWnd& wnd = *view.GetMapWnd();
        // Events run before the poke, so that work left from showing the view cannot be mistaken
        // later for a render by the command under test.
        QApplication::processEvents();
        PokeMapPixel(wnd, 0, 0, kPoke);
        return wnd;
    }

    // Members are destroyed in reverse order: the views first, then the document they are attached
    // to, and the directory with its files last.
    TempDir m_dir;
    std::string m_path;
    CVellumDoc m_doc;
    std::vector<std::unique_ptr<CVellumView>> m_views; // go before the document
};

struct HeaderCase
{
    const char* name;
    std::optional<std::string> file; // none: a new document
    const char* text;
};

class VellumViewHeader : public VellumViewTest, public ::testing::WithParamInterface<HeaderCase>
{
};

// The header strip is the button face with the size text at (3, 3): the same strip painted here
// with that text must match it pixel for pixel.
TEST_P(VellumViewHeader, ShowsTheMapSizeText)
{
    const HeaderCase& c = GetParam();
    if (c.file) {
        Open(*c.file);
    } else {
        ASSERT_TRUE(m_doc.OnNewDocument());
    }
    CVellumView& view = ShowView();
    EXPECT_EQ(GetMapSizeText(m_doc.GetGrid()), c.text);

    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor face = view.palette().color(QPalette::Button);
    EXPECT_EQ(QColor(shown.pixel(399, 0)), face);
    EXPECT_EQ(QColor(shown.pixel(200, 27)), face);
    QImage strip(400, CVellumView::kHeaderHeight, QImage::Format_RGB32);
    strip.fill(face);
    {
        QPainter painter(&strip);
        // Font, pen and alignment must be those of the view, as one differing edge pixel fails the
        // comparison.
        painter.setFont(view.font());
        painter.setPen(view.palette().color(QPalette::ButtonText));
        painter.drawText(QRect(3, 3, 397, CVellumView::kHeaderHeight), Qt::AlignLeft | Qt::AlignTop,
                         c.text);
    }
    EXPECT_EQ(shown.copy(0, 0, 400, CVellumView::kHeaderHeight), strip);
}

// The cut short map has 100 of its 2048 cells and no end tag, yet the text gives the size in its
// header.
INSTANTIATE_TEST_SUITE_P(
    Documents, VellumViewHeader,
    ::testing::Values(HeaderCase{"ValidMap", Map64x32(), "MapSize=64 x 32"},
                      HeaderCase{"CutShortMap", Map64x32(100, false), "MapSize=64 x 32"},
                      HeaderCase{"TextFile", std::string("Not a map at all.\n"), "No map loaded"},
                      HeaderCase{"EmptyFile", std::string(), "No map loaded"},
                      HeaderCase{"NewDocument", std::nullopt, "No map loaded"}),
    CaseName());

struct PlacementCase
{
    const char* name;
    QSize view;
    QRect mapWnd;
};

class VellumViewPlacement : public VellumViewTest,
                            public ::testing::WithParamInterface<PlacementCase>
{
};

// The map window fills the view below the strip; a view too low for the strip leaves it no height,
// and the map shows again when the view grows.
TEST_P(VellumViewPlacement, MapWindowFillsTheViewBelowTheHeader)
{
    const PlacementCase& c = GetParam();
    Open(Map64x32());
    CVellumView& view = ShowView(c.view);
    CMapWnd& wnd = *view.GetMapWnd();
    // A 400 x 300 view leaves 300 - 28 = 272 for the map; one of height 20 would leave -8, and the
    // height must be 0 instead.
    EXPECT_EQ(wnd.geometry(), c.mapWnd);
    EXPECT_EQ(wnd.frameWidth(), 2);

    view.resize(400, 300);
    QApplication::processEvents();
    EXPECT_EQ(wnd.geometry(), QRect(0, 28, 400, 272));
    EXPECT_EQ(wnd.viewport()->geometry().topLeft(), QPoint(2, 2));
    EXPECT_TRUE(ShowsMapAtScrollPosition(wnd));
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, VellumViewPlacement,
    ::testing::Values(PlacementCase{"Normal", QSize(400, 300), QRect(0, 28, 400, 272)},
                      PlacementCase{"LowerThanTheStrip", QSize(400, 20), QRect(0, 28, 400, 0)},
                      PlacementCase{"AsHighAsTheStrip", QSize(300, 28), QRect(0, 28, 300, 0)}),
    CaseName());

TEST_F(VellumViewTest, ViewModeCommandsSelectModeIdMinusFirst)
{
    Open(Map64x32());
    CVellumView& view = ShowView();
    // The mode is the id less 32771, so 32785 gives 14. Each id asks for another mode than the one
    // before it, so an ignored command is noticed.
    const std::pair<int, int> commands[] = {{32785, 14}, {32771, 0}, {32775, 4}, {32783, 12}};
    for (const auto& [id, mode] : commands) {
        view.OnViewMode(id);
        EXPECT_EQ(view.GetMapWnd()->GetRenderer().GetViewMode(), mode) << id;
    }
}

struct SetColorCase
{
    const char* name;
    const char* index;
    const char* colour;
    const char* button;
    int entry; // the entry that changes, -1 for none
    // A COLORREF is laid out as 0x00BBGGRR, while the text typed is RRGGBB: "ff0000" becomes
    // 0x0000FF.
    COLORREF value;
};

class VellumViewSetColor : public VellumViewTest, public ::testing::WithParamInterface<SetColorCase>
{
};

TEST_P(VellumViewSetColor, SetsTheEntryTypedAndRenders)
{
    const SetColorCase& c = GetParam();
    Open(Map64x32());
    CVellumView& view = ShowView();
    CMapWnd& wnd = Poked(view);
    {
        ModalScript answer({SetColorAnswer(c.index, c.colour, c.button)});
        view.OnSetColor();
        EXPECT_TRUE(answer.AllAnswered());
        EXPECT_EQ(answer.StrayLine(), "");
    }
    // Starts as the default palette, so the comparison also fails if any entry but the chosen one
    // changed.
    CMapPalette expected;
    if (c.entry >= 0) {
        expected.SetEntry(static_cast<std::uint32_t>(c.entry), c.value);
    }
    EXPECT_TRUE(wnd.GetRenderer().GetPalette() == expected);
    if (c.entry < 0) {
        EXPECT_EQ(MapPixel(wnd, 0, 0), kPoke) << "rendered although nothing changed";
        return;
    }
    // In "2x2" the cell of value v covers (2 * (v % 64), 2 * (v / 64)).
    EXPECT_EQ(MapPixel(wnd, 2 * (c.entry % 64), 2 * (c.entry / 64)), ToPixel(c.value));
    // Entry 0 is left out because its cell covers (0, 0) itself, so the check above has already
    // read the poked pixel.
    if (c.entry != 0) {
        EXPECT_NE(MapPixel(wnd, 0, 0), kPoke) << "not rendered";
    }
}

// The index is read as hexadecimal: "0a" is 10, and "100" is 256, which wraps to 0. With a prefix,
// "0x1f" gives 0 and not 31. An empty index changes nothing, whereas an empty colour counts as 0,
// black.
INSTANTIATE_TEST_SUITE_P(
    Fields, VellumViewSetColor,
    ::testing::Values(SetColorCase{"HexIndexRed", "0a", "ff0000", "dlgitem-1", 10, 0x0000FF},
                      SetColorCase{"EmptyIndex", "", "ff0000", "dlgitem-1", -1, 0},
                      SetColorCase{"Cancelled", "0a", "ff0000", "dlgitem-2", -1, 0},
                      SetColorCase{"PrefixedIndexReadsZero", "0x1f", "ff0000", "dlgitem-1", 0,
                                   0x0000FF},
                      SetColorCase{"IndexAbove255Wraps", "100", "ff0000", "dlgitem-1", 0, 0x0000FF},
                      SetColorCase{"EmptyColourIsBlack", "5", "", "dlgitem-1", 5, 0x000000},
                      SetColorCase{"GreenStaysGreen", "ff", "00ff00", "dlgitem-1", 255, 0x00FF00}),
    CaseName());

// The save dialog replaces an existing file without a question of its own.
TEST_F(VellumViewTest, SaveColorsReplacesAFileWithoutAsking)
{
    Open(Map64x32());
    CVellumView& view = ShowView();
    view.GetMapWnd()->SetPaletteColor(0x21, 0x00FF00, true);
    const std::string path = m_dir.Path("colors.ini");
    WriteFileBytes(path, "old contents");
    {
        // Only the file dialog has an answer, so a question about replacing would be reported as a
        // stray.
        ModalScript answer({FileAnswer(path)});
        view.OnSaveColors();
        EXPECT_TRUE(answer.AllAnswered());
        EXPECT_EQ(answer.StrayLine(), "") << "a second modal window came";
    }
    CMapPalette saved;
    ASSERT_TRUE(LoadPaletteFile(path, saved));
    EXPECT_TRUE(saved == Reloaded(view.GetMapWnd()->GetRenderer().GetPalette()));
}

TEST_F(VellumViewTest, LoadColorsReadsTheChosenFileAndRenders)
{
    Open(Map64x32());
    CVellumView& view = ShowView();
    CMapPalette palette;
    palette.SetEntry(10, 0x0000FF);
    const std::string path = m_dir.Path("colors.ini");
    ASSERT_TRUE(SavePaletteFile(path, palette));
    CMapWnd& wnd = Poked(view);
    {
        ModalScript answer({FileAnswer(path)});
        view.OnLoadColors();
        EXPECT_TRUE(answer.AllAnswered());
        EXPECT_EQ(answer.StrayLine(), "");
    }
    EXPECT_TRUE(wnd.GetRenderer().GetPalette() == Reloaded(palette));
    EXPECT_NE(MapPixel(wnd, 0, 0), kPoke) << "not rendered";
    EXPECT_EQ(MapPixel(wnd, 20, 0), ToPixel(0x0000FF));
}

class VellumViewColorFileCancel : public VellumViewTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(VellumViewColorFileCancel, CancelledFileDialogDoesNothing)
{
    const bool save = GetParam();
    Open(Map64x32());
    CVellumView& view = ShowView();
    CMapWnd& wnd = Poked(view);
    {
        ModalScript answer({FileAnswer("")});
        save ? view.OnSaveColors() : view.OnLoadColors();
        EXPECT_TRUE(answer.AllAnswered());
        EXPECT_EQ(answer.StrayLine(), "");
    }
    EXPECT_TRUE(wnd.GetRenderer().GetPalette() == CMapPalette());
    EXPECT_EQ(MapPixel(wnd, 0, 0), kPoke);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Dir()),
                            std::filesystem::directory_iterator()),
              1)
        << "a file was written beside the map";
}

INSTANTIATE_TEST_SUITE_P(Dialogs, VellumViewColorFileCancel, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& row) {
                             return std::string(row.param ? "Save" : "Load");
                         });

// What the view shows inside its map window is the map surface from the scroll position on.
TEST_F(VellumViewTest, MapWindowShowsTheSurfaceAtTheScrollPosition)
{
    Open(Map64x32());
    CVellumView& view = ShowView();
    view.OnViewMode(32783); // "Square (Big)": 772 x 388, larger than the window
    CMapWnd& wnd = *view.GetMapWnd();
    wnd.OnHScroll(ScrollCode::ThumbTrack, 100);
    wnd.OnVScroll(ScrollCode::ThumbTrack, 50);
    // The loop below adds these offsets to each pixel, so it makes sense only if both scrolls took
    // full effect.
    ASSERT_EQ(wnd.GetHorizontalModel().GetPos(), 100);
    ASSERT_EQ(wnd.GetVerticalModel().GetPos(), 50);
    QApplication::processEvents();

    const QImage shown = view.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Maps the client area into the view's coordinates: (2, 2) inside the frame of a window at (0,
    // 28) is (2, 30). The scroll bars lie outside it and are not compared.
    const QRect client(wnd.mapTo(&view, wnd.viewport()->pos()), wnd.viewport()->size());
    ASSERT_EQ(client.topLeft(), QPoint(2, 30));
    // Counted rather than asserted one by one, so a shift gives one failure and not one for each
    // pixel.
    int mismatches = 0;
    for (int y = 0; y < client.height(); ++y) {
        for (int x = 0; x < client.width(); ++x) {
            mismatches +=
                shown.pixel(client.x() + x, client.y() + y) != MapPixel(wnd, x + 100, y + 50);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_F(VellumViewTest, TwoViewsKeepTheirOwnModesAndPalettes)
{
    Open(Map64x32());
    CVellumView& first = ShowView();
    CVellumView& second = ShowView();
    EXPECT_EQ(m_doc.GetViews(), (std::vector<CView*>{&first, &second}));
    first.OnViewMode(32771);
    first.GetMapWnd()->SetPaletteColor(3, 0x112233, true);
    const CMapRenderer& other = second.GetMapWnd()->GetRenderer();
    EXPECT_EQ(first.GetMapWnd()->GetRenderer().GetViewMode(), 0);
    EXPECT_EQ(other.GetViewMode(), kDefaultViewMode);
    EXPECT_TRUE(other.GetPalette() == CMapPalette());
    // The second view still draws cells 2 pixels wide, 64 * 2 = 128.
    EXPECT_EQ(other.GetMapSurfaceSize().width, 128);
    // Compared by address: the view draws from the document's own grid, not from a copy.
    EXPECT_EQ(other.GetGrid(), &m_doc.GetGrid());
}

TEST_F(VellumViewTest, DeletedViewLeavesTheDocument)
{
    Open(Map64x32());
    CVellumView& kept = ShowView();
    // Held by a plain pointer, not in m_views, because the test deletes it itself and the fixture
    // must not delete it again.
    auto closing = new CVellumView(&m_doc);
    closing->OnInitialUpdate();
    EXPECT_EQ(m_doc.GetViews().size(), 2u);
    delete closing;
    EXPECT_EQ(m_doc.GetViews(), std::vector<CView*>{&kept});
    EXPECT_EQ(GetMapSizeText(m_doc.GetGrid()), "MapSize=64 x 32");
}

} // namespace
