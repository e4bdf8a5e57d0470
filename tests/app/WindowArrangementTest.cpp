// The document windows under the user's hands: their normal places, Restore, Cascade, Tile,
// Arrange Icons, activation from the Window list and the MDI keys, the main title through all of
// it, and the marks of the Window and View menus.

#include "ShellFixture.h"

#include "res/Resource.h"
#include "ui/VellumView.h"

#include <QApplication>
#include <QImage>
#include <QMdiArea>
#include <QMenu>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QToolBar>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

static void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

namespace {

class WindowArrangementTest : public ShellFixture
{
protected:
    // Three maps, a.map, b.map and c.map, opened in that order; c.map is active.
    void OpenThree()
    {
        ASSERT_TRUE(m_app->InitInstance({Map("a.map"), Map("b.map"), Map("c.map")}));
        ASSERT_EQ(WindowTitles(), (QStringList{"a.map", "b.map", "c.map"}));
    }

    QMdiSubWindow* Window(const QString& title)
    {
        for (QMdiSubWindow* window : Windows()) {
            if (window->windowTitle() == title) {
                return window;
            }
        }
        ADD_FAILURE() << "no window " << title.toStdString();
        return nullptr;
    }
    QString ActiveTitle() { return Active() ? Active()->windowTitle() : QString(); }

    QSize Client() { return Frame().GetMdiArea()->viewport()->size(); }
    int Caption()
    {
        return Windows().value(0)->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr,
                                                        Windows().value(0));
    }

    void Command(int id) { Frame().GetAction(id)->trigger(); }

    // The Window menu's list entries, as the menu shows them when it opens.
    QList<QAction*> WindowListEntries()
    {
        QMenu* menu = MenuTitled("&Window");
        emit menu->aboutToShow();
        QList<QAction*> entries;
        for (QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->text().startsWith('&') &&
                action->text().at(1).isDigit()) {
                entries << action;
            }
        }
        return entries;
    }
    void PickFromWindowList(const QString& title)
    {
        for (QAction* entry : WindowListEntries()) {
            if (entry->text().endsWith(" " + title)) {
                entry->trigger();
                QApplication::processEvents();
                return;
            }
        }
        ADD_FAILURE() << "no entry for " << title.toStdString();
    }

    void Restore()
    {
        ASSERT_NE(Active(), nullptr);
        Active()->showNormal();
        QApplication::processEvents();
    }

    std::vector<QRect> Geometries()
    {
        std::vector<QRect> rects;
        for (QMdiSubWindow* window : Windows()) {
            rects.push_back(window->geometry());
        }
        return rects;
    }

    // Keys go where the user's keys go: to the widget with the focus.
    void Press(const QKeySequence& key)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keySequence(focus ? focus : &Frame(), key);
        QApplication::processEvents();
    }

    void ActivateMainWindow()
    {
        QApplication::setActiveWindow(&Frame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    }
};

// A normal place that a user can work in: well inside the client area and at least half of it
// each way, not a bare caption.
::testing::AssertionResult Usable(const QRect& rect, const QSize& client)
{
    if (rect.left() < 0 || rect.top() < 0 || rect.right() >= client.width() ||
        rect.bottom() >= client.height() || rect.width() < client.width() / 2 ||
        rect.height() < client.height() / 2) {
        return ::testing::AssertionFailure()
               << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height()
               << " in " << client.width() << "x" << client.height();
    }
    return ::testing::AssertionSuccess();
}

TEST_F(WindowArrangementTest, EachNewWindowHasANormalPlaceThatRestoreReturnsTo)
{
    OpenThree();
    const QSize client = Client();
    // Only the active window is maximized: the others were restored as it took their place.
    for (QMdiSubWindow* window : Windows()) {
        EXPECT_EQ(window->isMaximized(), window == Active()) << window->windowTitle().toStdString();
    }
    Restore();
    const std::vector<QRect> rects = Geometries();
    ASSERT_EQ(rects.size(), 3u);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(Usable(rects[i], client));
        EXPECT_EQ(rects[i].size(), rects[0].size());
        // Each one a caption's height right of and below the one before it.
        EXPECT_EQ(rects[i].topLeft(), QPoint(0, 0) + QPoint(1, 1) * (Caption() * int(i)));
    }
    EXPECT_FALSE(Active()->isMaximized());

    // Maximizing and restoring again comes back to the same place.
    Active()->showMaximized();
    EXPECT_EQ(Active()->geometry().size(), client);
    Restore();
    EXPECT_EQ(Geometries(), rects);
}

TEST_F(WindowArrangementTest, CascadeOverlapsTheWindowsAtOneSizeWithTheActiveInFront)
{
    OpenThree();
    // A minimized window stays where it is.
    PickFromWindowList("a.map");
    Restore();
    QMdiSubWindow* minimized = Window("a.map");
    minimized->showMinimized();
    const QRect iconPlace = minimized->geometry();
    PickFromWindowList("c.map");
    ASSERT_EQ(ActiveTitle(), "c.map");

    Command(ID_WINDOW_CASCADE);
    QApplication::processEvents();
    const QSize client = Client();
    const QRect b = Window("b.map")->geometry(), c = Window("c.map")->geometry();
    EXPECT_TRUE(Usable(b, client));
    EXPECT_TRUE(Usable(c, client));
    EXPECT_EQ(b.size(), c.size());
    EXPECT_EQ(c.topLeft() - b.topLeft(), QPoint(Caption(), Caption()));
    EXPECT_EQ(b.topLeft(), QPoint(0, 0));
    EXPECT_FALSE(Window("c.map")->isMaximized());
    EXPECT_EQ(ActiveTitle(), "c.map");
    EXPECT_EQ(Frame().GetMdiArea()->subWindowList(QMdiArea::StackingOrder).last(), Window("c.map"));
    EXPECT_TRUE(minimized->isMinimized());
    EXPECT_EQ(minimized->geometry(), iconPlace);

    // Maximizing and restoring a cascaded window returns it to its place in the cascade.
    Active()->showMaximized();
    Restore();
    EXPECT_EQ(Window("c.map")->geometry(), c);
}

TEST_F(WindowArrangementTest, TileAndPickingFromTheListKeepTheTiles)
{
    OpenThree();
    Command(ID_WINDOW_TILE_HORZ);
    QApplication::processEvents();
    const std::vector<QRect> tiles = Geometries();
    const QRect area(QPoint(0, 0), Client());
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        EXPECT_TRUE(area.contains(tiles[i])) << i;
        for (std::size_t j = i + 1; j < tiles.size(); ++j) {
            EXPECT_FALSE(tiles[i].intersects(tiles[j])) << i << " " << j;
        }
    }
    for (const QString title : {"a.map", "b.map", "c.map"}) {
        SCOPED_TRACE(title.toStdString());
        PickFromWindowList(title);
        EXPECT_EQ(ActiveTitle(), title);
        EXPECT_FALSE(Active()->isMaximized());
        EXPECT_EQ(Geometries(), tiles);
    }
}

// Arrange Icons lines the minimized windows up along the bottom of the area from its left edge, in
// the order the windows were made, wherever the user left them; a full row goes on in the row
// above. The windows that are not minimized stay where they are.
TEST_F(WindowArrangementTest, ArrangeIconsLinesUpTheMinimizedWindowsAlongTheBottom)
{
    std::vector<std::string> maps;
    for (int i = 1; i <= 8; ++i) {
        maps.push_back(Map("map" + std::to_string(i) + ".map"));
    }
    ASSERT_TRUE(m_app->InitInstance(maps));
    Restore();
    QMdiSubWindow* shown = Active();
    const QRect shownPlace = shown->geometry();
    // Minimized last to first, and then moved about, so that neither order nor place holds.
    QList<QMdiSubWindow*> icons = Windows();
    icons.removeOne(shown);
    for (qsizetype i = icons.size() - 1; i >= 0; --i) {
        icons[i]->showMinimized();
        icons[i]->move(30 + 10 * int(i), 40 + 5 * int(i));
    }
    QApplication::processEvents();

    Command(ID_WINDOW_ARRANGE);
    QApplication::processEvents();
    const QSize icon = icons.front()->size();
    const int perRow = Client().width() / icon.width();
    ASSERT_LT(perRow, icons.size()) << "the icons should need two rows";
    for (qsizetype i = 0; i < icons.size(); ++i) {
        SCOPED_TRACE(icons[i]->windowTitle().toStdString());
        EXPECT_TRUE(icons[i]->isMinimized());
        const int row = int(i) / perRow, column = int(i) % perRow;
        EXPECT_EQ(icons[i]->geometry(), QRect(QPoint(column * icon.width(),
                                                     Client().height() - (row + 1) * icon.height()),
                                              icon));
    }
    EXPECT_EQ(shown->geometry(), shownPlace);
    EXPECT_FALSE(shown->isMinimized());
}

// The area maximizes the window it activates when the one that was active was maximized, and
// restores that one; otherwise nothing changes size.
TEST_F(WindowArrangementTest, ActivatingMaximizesOnlyAfterAMaximizedWindow)
{
    OpenThree();
    PickFromWindowList("a.map");
    EXPECT_EQ(ActiveTitle(), "a.map");
    EXPECT_TRUE(Window("a.map")->isMaximized());
    EXPECT_FALSE(Window("c.map")->isMaximized());

    Restore();
    const std::vector<QRect> rects = Geometries();
    PickFromWindowList("b.map");
    EXPECT_EQ(ActiveTitle(), "b.map");
    EXPECT_FALSE(Window("b.map")->isMaximized());
    EXPECT_EQ(Geometries(), rects);

    // So does a click into a window.
    // Its bottom right corner, which no other window covers.
    QWidget* view = Window("c.map")->widget();
    QTest::mouseClick(view, Qt::LeftButton, {}, view->rect().bottomRight() - QPoint(5, 5));
    QApplication::processEvents();
    EXPECT_EQ(ActiveTitle(), "c.map");
    EXPECT_FALSE(Window("c.map")->isMaximized());
    EXPECT_EQ(Geometries(), rects);

    // Opening a file that is open still brings its window forward maximized.
    ASSERT_NE(m_app->OpenDocumentFile(m_dir.Path("a.map")), nullptr);
    EXPECT_EQ(ActiveTitle(), "a.map");
    EXPECT_TRUE(Window("a.map")->isMaximized());
}

TEST_F(WindowArrangementTest, MainTitleFollowsEveryActivationAndState)
{
    OpenThree();
    struct Step
    {
        const char* what;
        std::function<void()> act;
        const char* title;
    };
    const Step steps[] = {
        {"start", [] {}, "VellumViewer - [c.map]"},
        {"restore", [this] { Restore(); }, "VellumViewer - c.map"},
        {"maximize", [this] { Active()->showMaximized(); }, "VellumViewer - [c.map]"},
        {"list pick while maximized", [this] { PickFromWindowList("a.map"); },
         "VellumViewer - [a.map]"},
        {"cascade", [this] { Command(ID_WINDOW_CASCADE); }, "VellumViewer - a.map"},
        {"list pick", [this] { PickFromWindowList("b.map"); }, "VellumViewer - b.map"},
        {"maximize again", [this] { Active()->showMaximized(); }, "VellumViewer - [b.map]"},
        {"tile", [this] { Command(ID_WINDOW_TILE_HORZ); }, "VellumViewer - b.map"},
        {"minimize", [this] { Active()->showMinimized(); }, "VellumViewer - b.map"},
        {"new window", [this] { Command(ID_WINDOW_NEW); }, "VellumViewer - [b.map:2]"},
        // The document's title, not the window's caption, beside a window that is not maximized.
        {"restore the new window", [this] { Restore(); }, "VellumViewer - b.map"},
        {"close all", [this] { CloseAll(); }, "VellumViewer"},
    };
    for (const Step& step : steps) {
        step.act();
        Settle();
        EXPECT_EQ(Frame().windowTitle(), step.title) << step.what;
    }
}

TEST_F(WindowArrangementTest, ClosingTheActiveWindowActivatesTheOneUsedBeforeIt)
{
    ASSERT_TRUE(m_app->InitInstance({Map("a.map"), Map("b.map"), Map("c.map"), Map("d.map")}));
    PickFromWindowList("b.map");
    PickFromWindowList("c.map");
    Active()->close();
    Settle();
    EXPECT_EQ(ActiveTitle(), "b.map");
    Active()->close();
    Settle();
    EXPECT_EQ(ActiveTitle(), "d.map");
    EXPECT_EQ(Frame().windowTitle(), "VellumViewer - [d.map]");
}

struct KeyCase
{
    const char* name;
    QKeySequence key;
    QStringList activated; // after each press, from c.map of a, b, c
};

TEST_F(WindowArrangementTest, MdiKeysMoveBetweenAndCloseWindows)
{
    const KeyCase cases[] = {
        // Next is the window behind the active one, which goes to the back.
        {"Ctrl+F6", QKeySequence("Ctrl+F6"), {"b.map", "a.map", "c.map", "b.map"}},
        {"Ctrl+Tab", QKeySequence("Ctrl+Tab"), {"b.map", "a.map", "c.map", "b.map"}},
        // Previous is the window at the back.
        {"Ctrl+Shift+F6", QKeySequence("Ctrl+Shift+F6"), {"a.map", "b.map", "c.map", "a.map"}},
        {"Ctrl+Shift+Tab",
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
         {"a.map", "b.map", "c.map", "a.map"}},
    };
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        OpenThree();
        ActivateMainWindow();
        for (const QString& expected : c.activated) {
            Press(c.key);
            EXPECT_EQ(ActiveTitle(), expected);
            // Each came from a maximized window, so it shows maximized.
            EXPECT_TRUE(Active() && Active()->isMaximized());
            EXPECT_EQ(Frame().windowTitle(), "VellumViewer - [" + expected + "]");
        }
    }

    // Ctrl+F4 closes the active document window only, and then the one used before it is active.
    Command(ID_WINDOW_NEW);
    ASSERT_EQ(WindowTitles(), (QStringList{"a.map:1", "b.map", "c.map", "a.map:2"}));
    Press(QKeySequence("Ctrl+F4"));
    Settle();
    EXPECT_EQ(WindowTitles(), (QStringList{"a.map", "b.map", "c.map"}));
    EXPECT_EQ(ActiveTitle(), "a.map");
    EXPECT_EQ(m_app->GetDocuments().size(), 3u);
}

// A row of the menu, inside the menu's frame.
QImage Row(QMenu* menu, QAction* action)
{
    menu->adjustSize();
    const int inset = 3;
    return menu->grab().toImage().copy(
        menu->actionGeometry(action).adjusted(inset, inset, -inset, -inset));
}

// Whether the entry looks other than an entry of the same text that cannot be checked, laid out
// by the same menu: what differs is a mark, wherever the style and the font put it.
bool ShowsAMark(QMenu* menu, QAction* entry)
{
    QAction plain(entry->text());
    plain.setShortcut(entry->shortcut());
    menu->addAction(&plain);
    const bool differs = Row(menu, entry) != Row(menu, &plain);
    menu->removeAction(&plain);
    return differs;
}

// Only checked entries have a mark: an unchecked one looks like an entry that cannot be checked
// at all.
TEST_F(WindowArrangementTest, OnlyCheckedEntriesShowAMark)
{
    OpenThree();
    QMenu* windowMenu = MenuTitled("&Window");
    const QList<QAction*> entries = WindowListEntries();
    ASSERT_EQ(entries.size(), 3);
    for (QAction* entry : entries) {
        SCOPED_TRACE(entry->text().toStdString());
        const bool active = entry->text().endsWith("c.map");
        EXPECT_EQ(entry->isChecked(), active);
        EXPECT_EQ(ShowsAMark(windowMenu, entry), active);
    }

    QMenu* viewMenu = MenuTitled("&View");
    Command(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(Frame().GetToolBar()->isHidden());
    EXPECT_FALSE(ShowsAMark(viewMenu, Frame().GetAction(ID_VIEW_TOOLBAR)));
    EXPECT_TRUE(ShowsAMark(viewMenu, Frame().GetAction(ID_VIEW_STATUS_BAR)));
    Command(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(Frame().GetToolBar()->isHidden());
    EXPECT_TRUE(ShowsAMark(viewMenu, Frame().GetAction(ID_VIEW_TOOLBAR)));
}

} // namespace
