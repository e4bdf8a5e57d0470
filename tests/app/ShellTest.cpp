/*
 * Runs the application in process and checks what its user would see: window titles, menus,
 * toolbar, status bar, dialogs and the stored settings. A test typically starts with InitInstance,
 * passing the file names a command line would give, then acts through actions, OnCommand, menus or
 * simulated keys and compares the result. Calls that open a modal dialog block until it closes, so
 * a ModalScript set up beforehand answers it from inside; an empty script is there to show that no
 * dialog came up. Settings, working folder and search path outlive a single call, so tests that
 * change them restart the application or put the old value back.
 */
#include "ShellFixture.h"
#include "ui/HelpDocuments.h"
#include "ui/VellumDoc.h"

#include "map/MapSizeText.h"
#include "res/Resource.h"
#include "support/ModalDriver.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"
#include "ui/MapWnd.h"
#include "ui/VellumView.h"
#include "util/RecentFileList.h"

#include <QApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The recent-file entries of a File menu, in menu order, as the menu shows them when it opens.
QList<QAction*> RecentEntries(QMenu* menu)
{
    // Emitting the signal lets the menu rebuild its list without being shown. An entry such as "&1
    // /maps/a.map" matches the pattern, while "&New" and the "Recent File" placeholder do not;
    // hidden entries are skipped even if their text matches.
    emit menu->aboutToShow();
    QList<QAction*> entries;
    for (QAction* action : menu->actions()) {
        if (action->isVisible() && action->text().contains(QRegularExpression("^&[1-9] "))) {
            entries << action;
        }
    }
    return entries;
}

QStringList RecentTexts(QMenu* menu)
{
    return Texts(RecentEntries(menu));
}

// Opens the menu and picks the entry with the text.
void PickRecent(QMenu* menu, const QString& text)
{
    // The loop is left right after the trigger, since opening a file can change the very entries
    // being walked. Without a match nothing is opened and the test is marked as failed.
    for (QAction* entry : RecentEntries(menu)) {
        if (entry->text() == text) {
            entry->trigger();
            Settle();
            return;
        }
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
}

QString Entry(int number, const std::string& path)
{
    // Expected texts go through the same shortening as the menu, so long temporary paths still
    // compare equal. The path is filled in last, which keeps a percent sign in it from being taken
    // for a place marker.
    return QString("&%1 %2").arg(number).arg(
        QString::fromStdString(AbbreviatePath(path, kRecentFileMenuLength)));
}

using ShellTest = ShellFixture;

// Positions differ between the two sets: index 1 is Edit while a document is open and View when
// none is. Index 0 is File in both, which is why tests can use Menu(0) in either state.
const QStringList kDocumentMenus = {"&File", "&Edit", "&View", "&Colors", "&Window", "&Help"};
const QStringList kNoDocumentMenus = {"&File", "&View", "&Help"};

TEST_F(ShellTest, StartsWithOneEmptyMaximizedDocument)
{
    // Set up before InitInstance so that it covers the whole start-up; a dialog raised there would
    // show among its strays.
    ModalScript none;
    ASSERT_TRUE(m_app->InitInstance({}));
    ASSERT_EQ(m_app->GetDocuments().size(), 1u);
    ASSERT_EQ(WindowTitles(), QStringList{"Vellum1"});
    ASSERT_NE(Active(), nullptr);
    EXPECT_TRUE(Active()->isMaximized());
    EXPECT_EQ(GetMapSizeText(Active()->GetView()->GetDocument()->GetGrid()).English(),
              "No map loaded");
    EXPECT_TRUE(Frame().ShowsDocumentMenus());
    EXPECT_EQ(MenuTitles(), kDocumentMenus);
    EXPECT_EQ(Frame().windowTitle(), "VellumViewer - [Vellum1]");
    // The desktop finds vellum.desktop by it, whatever the running program's file is called.
    EXPECT_EQ(QGuiApplication::desktopFileName(), "vellum");
    EXPECT_TRUE(none.Strays().isEmpty());
}

TEST_F(ShellTest, StartsWithEachNamedMapAndNoEmptyDocument)
{
    // The sizes differ so that the size text identifies the map: "MapSize=5 x 2" can come from b
    // alone, the last one named and thus the active one.
    const std::string a = Map("a.map", 4, 3), b = Map("b.map", 5, 2);
    ModalScript none;
    ASSERT_TRUE(m_app->InitInstance({a, b}));
    ASSERT_EQ(m_app->GetDocuments().size(), 2u);
    EXPECT_EQ(m_app->GetDocuments()[0]->GetPathName(), a);
    EXPECT_EQ(m_app->GetDocuments()[1]->GetPathName(), b);
    EXPECT_EQ(WindowTitles(), (QStringList{"a.map", "b.map"}));
    ASSERT_NE(Active(), nullptr);
    EXPECT_TRUE(Active()->isMaximized());
    EXPECT_EQ(GetMapSizeText(Active()->GetView()->GetDocument()->GetGrid()).English(),
              "MapSize=5 x 2");
    EXPECT_EQ(Frame().windowTitle(), "VellumViewer - [b.map]");
    EXPECT_TRUE(none.Strays().isEmpty());
}

TEST_F(ShellTest, MissingNamedFileIsReportedAndTheOthersOpen)
{
    // The missing file is named first, so the test also shows that reporting it does not stop the
    // files after it from opening.
    const std::string a = Map("a.map"), missing = m_dir.Path("missing.map");
    std::vector<ShownBox> boxes;
    // Starts as the opposite of the expected result, so the later check depends on what
    // InitInstance returned. The boxes are kept outside the block because they are examined after
    // the script has ended.
    bool started = false;
    {
        ModalScript answers({PressOk(boxes)});
        started = m_app->InitInstance({missing, a});
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_TRUE(answers.Strays().isEmpty());
    }
    EXPECT_TRUE(started);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Vellum");
    EXPECT_EQ(boxes[0].text.toStdString(), missing + " was not found.");
    ASSERT_EQ(m_app->GetDocuments().size(), 1u);
    EXPECT_EQ(m_app->GetDocuments()[0]->GetPathName(), a);
    EXPECT_EQ(WindowTitles(), QStringList{"a.map"});
}

TEST_F(ShellTest, OnlyMissingFilesEndStartUp)
{
    std::vector<ShownBox> boxes;
    // True here, unlike in the previous test, because this start-up is expected to return false.
    bool started = true;
    {
        ModalScript answers({PressOk(boxes)});
        started = m_app->InitInstance({m_dir.Path("missing.map")});
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_TRUE(answers.Strays().isEmpty());
    }
    EXPECT_FALSE(started);
    EXPECT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(m_app->GetDocuments().empty());
}

TEST_F(ShellTest, NewNumbersTheUntitledDocuments)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    // One document is made through the action, as a menu or button would do it, and one through
    // the command number. Both must continue the same count, from Vellum1 at start-up to Vellum2
    // and Vellum3.
    Frame().GetAction(ID_FILE_NEW)->trigger();
    Frame().OnCommand(ID_FILE_NEW);
    EXPECT_EQ(m_app->GetDocuments().size(), 3u);
    EXPECT_EQ(WindowTitles(), (QStringList{"Vellum1", "Vellum2", "Vellum3"}));
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->windowTitle(), "Vellum3");
    EXPECT_TRUE(Active()->isMaximized());
    EXPECT_EQ(Frame().windowTitle(), "VellumViewer - [Vellum3]");
}

// Another name of an open file brings its window forward; the file is not read again, which the
// changed file on disk would show.
TEST_F(ShellTest, OpeningAnOpenFileAgainActivatesItsWindow)
{
    const std::string a = Map("a.map", 4, 3), b = Map("b.map");
    const std::string link = m_dir.Path("link.map");
    // The link is a different path to the same file, so comparing cleaned-up path text would not
    // be enough to recognise it.
    ASSERT_EQ(::symlink(a.c_str(), link.c_str()), 0);
    ASSERT_TRUE(m_app->InitInstance({a, b}));
    // Kept to compare identity: opening the file again must return this very object, not an equal
    // copy.
    CVellumDoc* document = m_app->GetDocuments()[0].get();
    // Overwrites the file at 9 x 9 while the open document still holds 4 x 3. A second read would
    // turn the size text into "MapSize=9 x 9".
    Map("a.map", 9, 9);

    const std::string spellings[] = {a, m_dir.Dir() + "/./a.map", m_dir.Dir() + "//a.map", link};
    for (const std::string& spelling : spellings) {
        SCOPED_TRACE(spelling);
        // Brings b to the front before each spelling is tried. Otherwise a.map would still be
        // active from the previous round, and the check for activation would pass without anything
        // having happened.
        ASSERT_EQ(m_app->OpenDocumentFile(b), m_app->GetDocuments()[1].get());
        ASSERT_EQ(Active()->windowTitle(), "b.map");

        EXPECT_EQ(m_app->OpenDocumentFile(spelling), document);
        EXPECT_EQ(m_app->GetDocuments().size(), 2u);
        EXPECT_EQ(Windows().size(), 2);
        ASSERT_NE(Active(), nullptr);
        EXPECT_EQ(Active()->GetView()->GetDocument(), document);
        EXPECT_TRUE(Active()->isMaximized());
        EXPECT_EQ(Frame().windowTitle(), "VellumViewer - [a.map]");
        EXPECT_EQ(GetMapSizeText(document->GetGrid()).English(), "MapSize=4 x 3");
    }
}

TEST_F(ShellTest, ClosingEveryWindowShowsTheNoDocumentMenus)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    // With two windows open, the menus must survive the first closing and change after the last
    // one.
    Frame().OnCommand(ID_FILE_NEW);
    CloseAll();
    EXPECT_TRUE(m_app->GetDocuments().empty());
    EXPECT_TRUE(Windows().isEmpty());
    EXPECT_FALSE(Frame().ShowsDocumentMenus());
    EXPECT_EQ(MenuTitles(), kNoDocumentMenus);
    // Close leaves the File menu altogether, while Save, which has a toolbar button, stays in
    // place and is disabled instead.
    EXPECT_FALSE(Menu(0)->actions().contains(Frame().GetAction(ID_FILE_CLOSE)));
    EXPECT_FALSE(Frame().GetAction(ID_FILE_SAVE)->isEnabled());
    EXPECT_EQ(Frame().windowTitle(), "VellumViewer");
}

// One row of the menu table. The index counts within the set of menus showing at the time, so the
// same number can mean different menus depending on documentOpen. Separators appear in items as
// "|".
struct MenuCase
{
    bool documentOpen;
    int index;
    QStringList items;
};

// The items of each menu as the user reads them, with their mnemonics.
TEST_F(ShellTest, MenusListTheirItems)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    const MenuCase cases[] = {
        {true,
         0,
         {"&New", "&Open...", "&Close", "&Reload", "|", "&Export Picture...", "|", "Recent File",
          "|", "E&xit"}},
        {true, 1, {"&Copy", "Copy C&ell", "|", "&Find Value...", "Find &Next", "Find &Previous"}},
        {true,
         2,
         {"&ViewMode", "Zoom &In", "Zoom &Out", "&Zoom...", "&Fit to Window", "&Normal Size", "|",
          "&Go to Cell...", "Show Gri&d", "&Cell Cursor", "|", "&Toolbar", "&Status Bar", "|",
          "F&ull Screen", "Ove&rview", "&Legend"}},
        {true, 3, {"Set Color...", "|", "Load Colors...", "Save Colors..."}},
        {true, 4, {"&New Window", "&Cascade", "&Tile", "&Arrange Icons", "|", "&1 Vellum1"}},
        {true, 5, {"View Help.txt", "View MapFileFormat.txt", "|", "&About Vellum..."}},
        {false, 0, {"&New", "&Open...", "|", "Recent File", "|", "E&xit"}},
        {false, 1, {"&Toolbar", "&Status Bar", "|", "F&ull Screen", "Ove&rview", "&Legend"}},
        {false, 2, {"View Help.txt", "View MapFileFormat.txt", "|", "&About Vellum..."}},
    };
    // Rows with a document must come first: the first row without one closes the windows, and
    // nothing opens another afterwards. The menus are fetched through Menu, so lists built on
    // opening, such as "&1 Vellum1" in the Window menu, are filled in before the comparison.
    for (const MenuCase& c : cases) {
        if (!c.documentOpen && Frame().ShowsDocumentMenus()) {
            CloseAll();
        }
        SCOPED_TRACE(testing::Message()
                     << (c.documentOpen ? "document" : "no document") << " menu " << c.index);
        EXPECT_EQ(Texts(Menu(c.index)->actions()), c.items);
    }
    EXPECT_EQ(Frame().GetAction(ID_FILE_NEW)->shortcut(), QKeySequence("Ctrl+N"));
    EXPECT_EQ(Frame().GetAction(ID_FILE_OPEN)->shortcut(), QKeySequence("Ctrl+O"));
    // The recent-file placeholder is grayed.
    EXPECT_FALSE(Menu(0)->actions()[3]->isEnabled());
}

TEST_F(ShellTest, ToolbarHoldsTheButtonsInOrder)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    QToolBar* toolbar = Frame().GetToolBar();
    // Print has no string, so no tooltip.
    EXPECT_EQ(
        Texts(toolbar->actions(), &QAction::toolTip),
        (QStringList{"New", "Open", "Save", "|", "Cut", "Copy", "Paste", "|", "", "|", "About"}));
    // The toolbar must hold the main window's own action objects, not copies with the same text,
    // so that enabling or triggering a command affects its button as well.
    const int ids[] = {ID_FILE_NEW,  ID_FILE_OPEN,  ID_FILE_SAVE,  ID_EDIT_CUT,
                       ID_EDIT_COPY, ID_EDIT_PASTE, ID_FILE_PRINT, ID_APP_ABOUT};
    for (int id : ids) {
        EXPECT_TRUE(toolbar->actions().contains(Frame().GetAction(id))) << id;
    }
    // The buttons on screen, left to right: each with its picture, and a different one each.
    ASSERT_TRUE(ShowFrame());
    // The toolbar also owns an internal extension button that has no default action. Leaving out
    // buttons without an action, and hidden ones, keeps those that stand for commands.
    std::vector<QToolButton*> buttons;
    for (QToolButton* button : toolbar->findChildren<QToolButton*>()) {
        if (button->isVisible() && button->defaultAction()) {
            buttons.push_back(button);
        }
    }
    // Children are found in the order they were created, which need not be the order on screen, so
    // they are sorted by their left edge.
    std::sort(buttons.begin(), buttons.end(),
              [](QToolButton* a, QToolButton* b) { return a->x() < b->x(); });
    QStringList shown;
    std::vector<QImage> pictures;
    for (QToolButton* button : buttons) {
        shown << button->toolTip();
        ASSERT_FALSE(button->icon().isNull()) << button->toolTip().toStdString();
        // Rendered at one fixed size so that the images can be compared pixel by pixel; each is
        // checked against those collected before it.
        const QImage picture = button->icon().pixmap(QSize(16, 15)).toImage();
        for (const QImage& other : pictures) {
            EXPECT_NE(picture, other) << button->toolTip().toStdString();
        }
        pictures.push_back(picture);
    }
    EXPECT_EQ(shown, (QStringList{"New", "Open", "Save", "Cut", "Copy", "Paste", "", "About"}));
    // Pressing New makes a new document.
    ASSERT_EQ(buttons.size(), 8u);
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(WindowTitles(), (QStringList{"Vellum1", "Vellum2"}));
    EXPECT_TRUE(toolbar->isMovable());
    EXPECT_TRUE(toolbar->isFloatable());
    EXPECT_EQ(toolbar->allowedAreas(), Qt::AllToolBarAreas);
    EXPECT_EQ(Frame().toolBarArea(toolbar), Qt::TopToolBarArea);
}

// Commands without a handler stay disabled whatever is open; Save and Copy follow the active
// window.
TEST_F(ShellTest, UnhandledButtonsStayDisabledAndSaveFollowsTheActiveWindow)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    const int unhandled[] = {ID_EDIT_CUT, ID_EDIT_PASTE, ID_FILE_PRINT};
    // Run in three states, with a document, without one and with one again, so that Save and Copy
    // are seen switching both off and back on. The traces around the calls tell which state
    // failed, since the lines in here are shared.
    auto check = [&](bool windowActive) {
        for (int id : unhandled) {
            EXPECT_FALSE(Frame().GetAction(id)->isEnabled()) << id;
        }
        EXPECT_EQ(Frame().GetAction(ID_FILE_SAVE)->isEnabled(), windowActive);
        EXPECT_EQ(Frame().GetAction(ID_EDIT_COPY)->isEnabled(), windowActive);
        EXPECT_TRUE(Frame().GetAction(ID_FILE_NEW)->isEnabled());
        EXPECT_TRUE(Frame().GetAction(ID_APP_ABOUT)->isEnabled());
    };
    {
        SCOPED_TRACE("first document");
        check(true);
    }
    CloseAll();
    {
        SCOPED_TRACE("no document");
        check(false);
    }
    ASSERT_NE(m_app->OpenDocumentFile(Map("a.map")), nullptr);
    {
        SCOPED_TRACE("opened map");
        check(true);
    }
}

// The menu of the menu bar, or submenu of one, with the title.
QMenu* FindMenu(CMainFrame& frame, const QString& title)
{
    // Looks one level deep: the titles of the menu bar, then the submenus directly inside each
    // menu. Titles include their ampersands, and the menus on the bar must exist, since they are
    // followed without a check. Unlike Menu, this does not announce that the menu is opening;
    // popup does that when a caller shows it. Null means no match.
    for (QAction* top : frame.menuBar()->actions()) {
        if (top->text() == title) {
            return top->menu();
        }
        for (QAction* item : top->menu()->actions()) {
            if (item->menu() && item->text() == title) {
                return item->menu();
            }
        }
    }
    return nullptr;
}

// A command without a string shows no prompt: the status bar is blank or keeps what it had.
void ExpectPrompt(const QString& message, const char* prompt)
{
    // An empty string stands for a command without a prompt. The text "before" is what the caller
    // puts in the status bar before hovering, so finding it still there means that nothing was
    // shown.
    if (*prompt) {
        EXPECT_EQ(message, prompt);
    } else {
        EXPECT_TRUE(message.isEmpty() || message == "before") << message.toStdString();
    }
}

// Where to hover and what to expect. A null menu selects the toolbar, where the item is matched
// against tooltips, so the empty item finds the Print button.
struct PromptCase
{
    const char* menu;   // the menu or submenu title, or null for a toolbar button
    const char* item;   // the item text, or the button's tooltip
    const char* prompt; // what the status bar shows while it is hovered
};

// Hovered where the user meets them, in a menu, a submenu or the toolbar, the commands show their
// prompts in the status bar; the commands without one show nothing there.
TEST_F(ShellTest, StatusTipsAreTheCommandsPrompts)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    // Hovering needs widgets that are really on screen, so the window has to be exposed before the
    // pointer is moved.
    ASSERT_TRUE(ShowFrame());
    const PromptCase cases[] = {
        {"&File", "&New", "Create a new document"},
        {nullptr, "Save", "Save the active document"},
        // No prompt for these.
        {nullptr, "", ""}, // Print
        {"&Colors", "Set Color...", ""},
        {"&ViewMode", "1x1", ""},
    };
    for (const PromptCase& c : cases) {
        SCOPED_TRACE(std::string(c.menu ? c.menu : "toolbar") + " " + c.item);
        // Gives each row the same starting text, so a prompt left over from the row before cannot
        // pass for this one's.
        Frame().statusBar()->showMessage("before");
        if (c.menu) {
            QMenu* menu = FindMenu(Frame(), c.menu);
            ASSERT_NE(menu, nullptr);
            // Unlike exec, popup returns while the menu stays open, which leaves the test free to
            // move the pointer over it.
            menu->popup(Frame().geometry().center());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(menu));
            QAction* item = nullptr;
            for (QAction* candidate : menu->actions()) {
                if (candidate->text() == c.item) {
                    item = candidate;
                }
            }
            ASSERT_NE(item, nullptr);
            QTest::mouseMove(menu, menu->actionGeometry(item).center());
            QApplication::processEvents();
            // Read while the menu is still open, since hiding it can change the message.
            const QString message = Frame().statusBar()->currentMessage();
            menu->hide();
            ExpectPrompt(message, c.prompt);
        } else {
            QToolButton* button = nullptr;
            for (QToolButton* candidate : Frame().GetToolBar()->findChildren<QToolButton*>()) {
                // The row for Print looks for an empty tooltip, so a button with no action behind
                // it has to be ruled out or it could be taken for Print.
                if (candidate->defaultAction() && candidate->toolTip() == c.item) {
                    button = candidate;
                }
            }
            ASSERT_NE(button, nullptr);
            QTest::mouseMove(button, button->rect().center());
            QApplication::processEvents();
            ExpectPrompt(Frame().statusBar()->currentMessage(), c.prompt);
            // Moves the pointer off the button, so that hovering over the next one counts as
            // entering it.
            QTest::mouseMove(Frame().statusBar(), QPoint(1, 1));
        }
    }
}

TEST_F(ShellTest, StatusBarShowsReadyAndTheLockPanes)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    QStatusBar* status = Frame().statusBar();
    QStringList texts;
    // The message is found by searching the label texts, whereas the three panes are found by
    // object name. Their texts are not compared, because they can depend on the state of the
    // keyboard.
    for (QLabel* label : status->findChildren<QLabel*>()) {
        texts << label->text();
    }
    EXPECT_TRUE(texts.contains("Ready")) << texts.join(", ").toStdString();
    for (const char* pane : {"CAP", "NUM", "SCRL"}) {
        EXPECT_NE(status->findChild<QLabel*>(pane), nullptr) << pane;
    }
}

TEST_F(ShellTest, ViewMenuHidesAndShowsTheBars)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    const struct
    {
        int id;
        QWidget* bar;
    } cases[] = {{ID_VIEW_TOOLBAR, Frame().GetToolBar()},
                 {ID_VIEW_STATUS_BAR, Frame().statusBar()}};
    // A widget counts as visible when its ancestors are shown too, so the first check also relies
    // on InitInstance having shown the main window. Triggering twice goes from shown to hidden and
    // back, with the check mark compared to the bar at each stage.
    for (const auto& c : cases) {
        QAction* action = Frame().GetAction(c.id);
        EXPECT_TRUE(action->isChecked()) << c.id;
        EXPECT_TRUE(c.bar->isVisible()) << c.id;
        action->trigger();
        EXPECT_FALSE(action->isChecked()) << c.id;
        EXPECT_FALSE(c.bar->isVisible()) << c.id;
        action->trigger();
        EXPECT_TRUE(action->isChecked()) << c.id;
        EXPECT_TRUE(c.bar->isVisible()) << c.id;
    }
}

// Ctrl+N proves that keys reach the window's shortcuts; the edit and pane keys then change
// nothing.
TEST_F(ShellTest, EditAndPaneKeysDoNothing)
{
    ModalScript none;
    ASSERT_TRUE(m_app->InitInstance({}));
    // Shortcuts are matched against the active window. Without this wait, keys could be ignored
    // for lack of focus, and the test would pass without proving anything.
    QApplication::setActiveWindow(&Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    QTest::keyClick(&Frame(), Qt::Key_N, Qt::ControlModifier);
    // The second document matters to the loop below as well: with two windows, a pane key that
    // moved between them would show as a changed title.
    ASSERT_EQ(WindowTitles(), (QStringList{"Vellum1", "Vellum2"}));

    const struct
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{Qt::Key_X, Qt::ControlModifier},    {Qt::Key_V, Qt::ControlModifier},
                {Qt::Key_Delete, Qt::ShiftModifier}, {Qt::Key_Insert, Qt::ShiftModifier},
                {Qt::Key_Z, Qt::ControlModifier},    {Qt::Key_F6, Qt::NoModifier},
                {Qt::Key_F6, Qt::ShiftModifier}};
    for (const auto& k : keys) {
        SCOPED_TRACE(QKeySequence(k.key | k.modifiers).toString().toStdString());
        QTest::keyClick(&Frame(), k.key, k.modifiers);
        QApplication::processEvents();
        EXPECT_EQ(m_app->GetDocuments().size(), 2u);
        EXPECT_EQ(WindowTitles(), (QStringList{"Vellum1", "Vellum2"}));
        ASSERT_NE(Active(), nullptr);
        EXPECT_EQ(Active()->windowTitle(), "Vellum2");
        EXPECT_EQ(Frame().windowTitle(), "VellumViewer - [Vellum2]");
    }
    EXPECT_TRUE(none.Strays().isEmpty());
}

TEST_F(ShellTest, NewWindowShowsTheDocumentTwiceUntilBothClose)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    CChildFrame* first = Active();
    Frame().OnCommand(ID_WINDOW_NEW);
    ASSERT_EQ(Windows().size(), 2);
    // Two views of one document: the titles gain ":1" and ":2" while both exist, and the plain
    // title returns when one is left. The document count stays at 1 until the last view closes.
    CChildFrame* second = Active();
    ASSERT_NE(second, first);
    EXPECT_EQ(second->GetView()->GetDocument(), first->GetView()->GetDocument());
    EXPECT_TRUE(second->isMaximized());
    EXPECT_EQ(WindowTitles(), (QStringList{"Vellum1:1", "Vellum1:2"}));
    EXPECT_EQ(Frame().windowTitle(), "VellumViewer - [Vellum1:2]");
    EXPECT_EQ(m_app->GetDocuments().size(), 1u);

    // The newer window goes first, so the pointer to the first one is still valid when it is
    // closed further down.
    second->close();
    Settle();
    EXPECT_EQ(m_app->GetDocuments().size(), 1u);
    EXPECT_EQ(WindowTitles(), QStringList{"Vellum1"});
    EXPECT_EQ(Frame().windowTitle(), "VellumViewer - [Vellum1]");

    first->close();
    Settle();
    EXPECT_TRUE(m_app->GetDocuments().empty());
    EXPECT_EQ(Frame().windowTitle(), "VellumViewer");
}

// A main window may go while it is shown; what its teardown sets off must not reach its own
// members, which are gone by then. Run apart, since a failure here is a crash.
TEST_F(ShellTest, DestroyingTheShownMainWindowWithSeveralWindowsIsClean)
{
    // In this style the child process starts the test program afresh and runs the test up to the
    // statement, instead of going on from a fork of a process that may already have several
    // threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // What the teardown touches is freed memory, so one round may get away with it.
            const std::string map = Map("a.map");
            for (int round = 0; round < 30; ++round) {
                // Assigning builds the next application and then destroys the previous one.
                // Neither EndApp nor Restart is used here, as they would hide the window first and
                // avoid the case under test.
                m_app = std::make_unique<CVellumApp>();
                m_app->InitInstance({map});
                // Adds an untitled document beside the map, so the teardown has more than one
                // window to close.
                m_app->OnFileNew();
            }
            m_app.reset();
            // Straight out: the libraries' own caches are not this test's business.
            std::_Exit(0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ShellTest, RecentFilesKeepTheSixNewestAcrossRuns)
{
    std::vector<std::string> maps;
    // One more file than the list holds, so the oldest has to drop out.
    for (int i = 1; i <= 7; ++i) {
        maps.push_back(Map("map" + std::to_string(i) + ".map"));
    }
    ASSERT_TRUE(m_app->InitInstance({}));
    for (const std::string& map : maps) {
        ASSERT_NE(m_app->OpenDocumentFile(map), nullptr) << map;
    }
    QStringList expected;
    // Newest first: i = 1 takes maps[6], which is map7, and i = 6 takes maps[1], which is map2.
    // The file map1 is gone.
    for (int i = 1; i <= 6; ++i) {
        expected << Entry(i, maps[7 - i]);
    }
    EXPECT_EQ(RecentTexts(Menu(0)), expected);
    for (QAction* entry : RecentEntries(Menu(0))) {
        EXPECT_EQ(entry->statusTip(), "Open this document");
    }

    // Saved explicitly, so that the stored keys can be examined while the application is still
    // running.
    m_app->SaveStdProfileSettings();
    {
        QSettings profile(kProfileOrganization, kProfileApplication);
        for (int i = 1; i <= 6; ++i) {
            EXPECT_EQ(profile.value(QString("Recent File List/File%1").arg(i)).toString(),
                      QString::fromStdString(maps[7 - i]))
                << i;
        }
        EXPECT_FALSE(profile.contains("Recent File List/File7"));
    }

    // The list in memory goes with the old application, so what InitInstance brings back has to
    // come from the settings.
    Restart();
    ASSERT_TRUE(m_app->InitInstance({}));
    // Reading the vector backwards for six elements gives map7 down to map2, the same order as the
    // menu.
    EXPECT_EQ(m_app->GetRecentFiles().GetFiles(),
              (std::vector<std::string>(maps.rbegin(), maps.rbegin() + 6)));
    EXPECT_EQ(RecentTexts(Menu(0)), expected);

    // The third entry is map5.
    PickRecent(Menu(0), expected[2]);
    // The empty document from start-up plus the picked map makes two. Picking also moves map5 from
    // third place to first, which the last check confirms.
    ASSERT_EQ(m_app->GetDocuments().size(), 2u);
    EXPECT_EQ(m_app->GetDocuments()[1]->GetPathName(), maps[4]);
    ASSERT_NE(Active(), nullptr);
    EXPECT_EQ(Active()->windowTitle(), "map5.map");
    EXPECT_EQ(RecentTexts(Menu(0)).value(0), Entry(1, maps[4]));
}

TEST_F(ShellTest, AboutBoxShowsTheProgramAndClosesWithOk)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    // Collected while the box is open and compared afterwards, since its widgets may be gone once
    // OnAppAbout returns.
    QString title;
    QStringList texts;
    bool hasOk = false;
    {
        ModalScript answers({[&](QWidget* modal) {
            title = modal->windowTitle();
            for (QLabel* label : modal->findChildren<QLabel*>()) {
                texts << label->text();
            }
            QPushButton* ok = nullptr;
            for (QPushButton* button : modal->findChildren<QPushButton*>()) {
                if (button->text() == "OK") {
                    ok = button;
                }
            }
            hasOk = ok != nullptr;
            // The step must close the box either way: without an OK button it is dismissed,
            // because OnAppAbout would otherwise keep waiting and the test would hang instead of
            // failing.
            if (ok) {
                ok->click();
            } else {
                Dismiss(modal);
            }
        }});
        m_app->OnAppAbout();
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_TRUE(answers.Strays().isEmpty());
    }
    EXPECT_EQ(title, "About Lumenfold");
    EXPECT_TRUE(texts.contains("Lumenfold Tool")) << texts.join(", ").toStdString();
    EXPECT_TRUE(texts.contains("Version 0.1")) << texts.join(", ").toStdString();
    EXPECT_TRUE(hasOk);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The help documents are looked up beside the executable, not in the working folder.
TEST_F(ShellTest, HelpFilesLieBesideTheProgramWhateverTheWorkingFolder)
{
    // The working folder belongs to the whole process, so it is put back at the end. The checks in
    // between do not stop the test, so a mismatch still reaches the line that restores it.
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.Dir());
    // Asks the system for the path of the running program, which depends neither on the working
    // folder nor on how the program was started.
    const std::string folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
    EXPECT_EQ(GetHelpFilePath("Help.txt"), folder + "/Help.txt");
    EXPECT_EQ(GetHelpFilePath("MapFileFormat.txt"), folder + "/MapFileFormat.txt");
    std::filesystem::current_path(before);
}

// A missing document is not handed to the desktop, whose opener would complain about it.
TEST_F(ShellTest, MissingHelpFileShowsNothing)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    const std::string bin = m_dir.Path("bin");
    const std::string asked = m_dir.Path("opener-asked");
    std::filesystem::create_directories(bin);
    WriteFileBytes(bin + "/" + kDesktopOpener, "#!/bin/sh\necho \"$1\" > " + asked + "\n");
    std::filesystem::permissions(bin + "/" + kDesktopOpener, std::filesystem::perms::owner_all);
    ModalScript none;
    {
        // With the search path reduced to this folder, a call for the opener finds the script and
        // not the one installed on the machine.
        const ScopedEnvironment onlyBin(ScopedEnvironment::Variables{{"PATH", bin}});
        OpenHelpFile("NoSuchHelpDocument.txt");
        EXPECT_TRUE(
            QTest::qWaitFor([this] { return Frame().findChildren<QProcess*>().isEmpty(); }));
        // The wait above ends at once if no process was started, so this pause gives a late start
        // time to leave its trace before the path is restored.
        QTest::qWait(100);
    }
    EXPECT_FALSE(std::filesystem::exists(asked));
    EXPECT_TRUE(Frame().findChildren<QPlainTextEdit*>().isEmpty());
    EXPECT_TRUE(none.Strays().isEmpty());
    EXPECT_EQ(m_app->GetDocuments().size(), 1u);
}

// Entered by its full canonical path, whatever name opened it: one entry per file, which opens
// that file again from any working folder.
TEST_F(ShellTest, RecentFilesHoldOneFullCanonicalPathPerFile)
{
    const std::string a = Map("a.map", 5, 2);
    // The target is relative, so it is resolved from the folder that holds the link. The folder
    // "sub" is made because a path such as "sub/../a.map" cannot be followed unless it exists.
    ASSERT_EQ(::symlink("a.map", m_dir.Path("link.map").c_str()), 0);
    std::filesystem::create_directory(m_dir.Path("sub"));
    // Resolved by the system, so the expected path is right even when the temporary folder is
    // itself reached through a link.
    const std::string full = std::filesystem::canonical(a).string();
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(m_dir.Dir());

    ASSERT_TRUE(m_app->InitInstance({"a.map"}));
    EXPECT_EQ(m_app->GetRecentFiles().GetFiles(), std::vector<std::string>{full});
    for (const char* spelling : {"./a.map", "link.map", "sub/../a.map", "sub//..//a.map"}) {
        ASSERT_NE(m_app->OpenDocumentFile(spelling), nullptr) << spelling;
        EXPECT_EQ(m_app->GetRecentFiles().GetFiles(), std::vector<std::string>{full}) << spelling;
    }
    EXPECT_EQ(RecentTexts(Menu(0)), QStringList{Entry(1, full)});

    // With the document closed, picking the entry has to read the file again instead of activating
    // an open window. The working folder is now "sub", where a relative "a.map" would not be
    // found.
    CloseAll();
    std::filesystem::current_path(m_dir.Path("sub"));
    PickRecent(Menu(0), Entry(1, full));
    std::filesystem::current_path(before);
    ASSERT_EQ(m_app->GetDocuments().size(), 1u);
    // The size 5 x 2 differs from Map's default of 4 x 3, which confirms that the right file was
    // loaded.
    EXPECT_EQ(GetMapSizeText(m_app->GetDocuments()[0]->GetGrid()).English(), "MapSize=5 x 2");
    EXPECT_EQ(m_app->GetRecentFiles().GetFiles(), std::vector<std::string>{full});
}

// The File menu lists the files as they are when it opens, in either menu set: what was opened
// while a document window was open shows once none is, and a file that is gone leaves the menu
// after picking it has failed.
TEST_F(ShellTest, RecentFilesShowAsTheListIsWhenTheMenuOpens)
{
    const std::string a = Map("a.map"), b = Map("b.map");
    ASSERT_TRUE(m_app->InitInstance({}));
    // Opens the menu anew on each call, so the answer reflects the list at that moment. The
    // placeholder has to be visible, not merely present, because a hidden item keeps its place
    // among the actions.
    const auto placeholderShown = [this] {
        const QList<QAction*> items = Menu(0)->actions();
        return std::any_of(items.begin(), items.end(), [](QAction* item) {
            return item->text() == "Recent File" && item->isVisible();
        });
    };
    EXPECT_EQ(RecentTexts(Menu(0)), QStringList{});
    EXPECT_TRUE(placeholderShown());

    ASSERT_NE(m_app->OpenDocumentFile(a), nullptr);
    ASSERT_NE(m_app->OpenDocumentFile(b), nullptr);
    EXPECT_EQ(RecentTexts(Menu(0)), (QStringList{Entry(1, b), Entry(2, a)}));
    EXPECT_FALSE(placeholderShown());

    CloseAll();
    // Makes sure the menus have really been exchanged; the same two entries must now appear in the
    // other File menu.
    ASSERT_FALSE(Frame().ShowsDocumentMenus());
    EXPECT_EQ(RecentTexts(Menu(0)), (QStringList{Entry(1, b), Entry(2, a)}));

    // Deleted behind the application's back: the entry is still listed and fails only when it is
    // picked. Afterwards b keeps number 1 and entry 2 is gone.
    std::filesystem::remove(a);
    std::vector<ShownBox> boxes;
    {
        ModalScript answers({PressOk(boxes)});
        PickRecent(Menu(0), Entry(2, a));
        EXPECT_TRUE(answers.AllAnswered());
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(), a + " was not found.");
    EXPECT_EQ(RecentTexts(Menu(0)), QStringList{Entry(1, b)});
}

// A name that is not UTF-8 is entered under its own bytes, not a decoded look-alike.
TEST_F(ShellTest, RecentFilesKeepTheBytesOfANameThatIsNotText)
{
    // The byte 0xE9 followed by a dot is not valid UTF-8. Turning the name into a QString and back
    // would replace that byte, so the comparison stays with std::string throughout.
    const std::string map = Map("lat\xe9.map", 3, 2);
    ASSERT_TRUE(m_app->InitInstance({map}));
    EXPECT_EQ(m_app->GetRecentFiles().GetFiles(),
              std::vector<std::string>{std::filesystem::canonical(map).string()});
}

// Keys typed into the real dialog: "a" replaces the index edit's "0", so entry 0x0A changes.
TEST_F(ShellTest, SetColorTypedIntoTheDialogSetsTheEntryTyped)
{
    ASSERT_TRUE(m_app->InitInstance({Map("a.map")}));
    QApplication::setActiveWindow(&Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    // A reference into the renderer of the open view, so reading it after the dialog shows the
    // changed colors without fetching it again.
    const CMapPalette& palette = Active()->GetView()->GetMapWnd()->GetRenderer().GetPalette();
    // If "a" were typed in front of the "0" instead of replacing it, the index would read "a0".
    // Remembering entry 0xA0 lets the test show that this did not happen.
    const COLORREF untouched = palette.GetMain(0xA0);
    {
        ModalScript answers({[](QWidget* dialog) {
            auto index = dialog->findChild<QLineEdit*>("dlgitem-100");
            // Keys are sent to whichever widget has the focus, so typing has to wait until the
            // index edit has it. On failure the dialog is dismissed, so that OnCommand can return.
            if (!index || !QTest::qWaitFor([index] { return index->hasFocus(); })) {
                ADD_FAILURE() << "the index edit has no focus";
                return Dismiss(dialog);
            }
            // The focus widget is looked up again for each key call, because Tab moves the focus
            // on to the color field.
            QTest::keyClicks(QApplication::focusWidget(), "a");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QTest::keyClicks(QApplication::focusWidget(), "ff0000");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }});
        Frame().OnCommand(ID_COLORS_SETCOLOR);
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.StrayLine(), "");
    }
    // A COLORREF keeps red in its lowest byte, so "ff0000", typed as red, green, blue, is stored
    // as 0x0000FF.
    EXPECT_EQ(palette.GetMain(0x0A), 0x0000FFu);
    EXPECT_EQ(palette.GetMain(0xA0), untouched);
}

struct OwnedBoxCase
{
    const char* name;
    bool untitled; // an untitled document asks for a name first
};

// "Save NYI" while no window has the focus, as just after the Save As dialog before the window
// manager gives it back: the box still belongs to the main window, centred on it with its icon,
// and is wide enough for its caption beside the title bar's icon and buttons.
TEST_F(ShellTest, MessageBoxesBelongToTheMainWindowAndFitTheirCaption)
{
    const OwnedBoxCase cases[] = {{"after Save As", true}, {"a map", false}};
    for (const OwnedBoxCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Gives each row a new application and main window, so the owner and icon checks cannot be
        // met by the previous row's.
        Restart();
        ASSERT_TRUE(c.untitled ? m_app->InitInstance({}) : m_app->InitInstance({Map("a.map")}));
        QWidget* owner = nullptr;
        QPoint offCentre;
        qint64 icon = 0;
        int width = 0, needed = 0;
        std::vector<ModalScript::Step> steps;
        // Saving an untitled document brings up two dialogs, so the file choice has to come before
        // the message box step. A named map goes straight to the box.
        if (c.untitled) {
            steps.push_back(ChooseFile(m_dir.Path("saved.map")));
        }
        // Measures the box while it exists and then presses OK. The results go into variables
        // outside, since the box cannot be relied on after the command returns.
        steps.push_back([&](QWidget* modal) {
            auto box = qobject_cast<QMessageBox*>(modal);
            if (!box) {
                ADD_FAILURE() << "not a message box";
                return Dismiss(modal);
            }
            owner = box->parentWidget();
            offCentre = box->frameGeometry().center() - Frame().frameGeometry().center();
            icon = box->windowIcon().cacheKey();
            width = box->width();
            const int titleBar = box->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, box);
            // Caption width in the title bar font plus four title bar heights for the icon and
            // buttons. A caption of 60 pixels with a bar of 20 needs 60 + 4 * 20 = 140.
            needed = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                         .horizontalAdvance(box->windowTitle()) +
                     4 * titleBar;
            box->button(QMessageBox::Ok)->click();
        });
        // Takes the focus away before the command runs, so the box cannot find its owner by asking
        // for the active window.
        QApplication::setActiveWindow(nullptr);
        {
            ModalScript answers(steps);
            Frame().OnCommand(ID_FILE_SAVE);
            EXPECT_TRUE(answers.AllAnswered());
            EXPECT_EQ(answers.StrayLine(), "");
        }
        EXPECT_EQ(owner, &Frame());
        // The horizontal and vertical offsets are added: 2 and 2 still pass, 3 and 2 do not. This
        // leaves room for rounding when the centres are worked out.
        EXPECT_LE(offCentre.manhattanLength(), 4);
        // Equal cache keys mean that both windows use the same icon, which is a stricter test than
        // the box merely having one.
        EXPECT_EQ(icon, Frame().windowIcon().cacheKey());
        EXPECT_GE(width, needed);
    }
}

struct HelpCase
{
    const char* name;
    const char* opener; // the desktop's opener as a shell script; null for none at all
    bool shownHere;
};

// When the desktop cannot open the document, the program shows its text itself, read-only.
TEST_F(ShellTest, HelpTextShowsInAWindowOfItsOwnWhenTheDesktopCannotOpenIt)
{
    // The process number keeps test programs running at the same time from sharing a file. The
    // document has to be written beside the executable, because that is where OpenHelpFile looks
    // for it.
    const std::string name = "ShellTestHelp-" + std::to_string(::getpid()) + ".txt";
    const std::string document = GetHelpFilePath(name);
    WriteFileBytes(document, "Vellum help\nSecond line\n");
    const HelpCase cases[] = {
        {"no opener", nullptr, true},
        {"the opener fails", "#!/bin/sh\nexit 3\n", true},
        {"the opener opens it", "#!/bin/sh\nexit 0\n", false},
    };
    // The restart makes a new main window for each row, so a help window left by an earlier row
    // cannot be counted here.
    for (const HelpCase& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        ASSERT_TRUE(m_app->InitInstance({}));
        // The two rows with an opener share a folder, where the later script replaces the earlier
        // one. The row without an opener has its own folder, which stays empty, so the search
        // finds nothing to run.
        const std::string bin = m_dir.Path(std::string("bin-") + (c.opener ? "opener" : "none"));
        std::filesystem::create_directories(bin);
        if (c.opener) {
            WriteFileBytes(bin + "/" + kDesktopOpener, c.opener);
            // Grants the right to execute, without which the script could not be started. Its
            // first line names the shell by full path, so it runs even though the search path
            // holds just this folder.
            std::filesystem::permissions(bin + "/" + kDesktopOpener,
                                         std::filesystem::perms::owner_all);
        }
        ModalScript none;
        {
            const ScopedEnvironment onlyBin(ScopedEnvironment::Variables{{"PATH", bin}});
            OpenHelpFile(name);
            // Waits for the opener's process object to disappear, since the text window depends on
            // how the opener ended. The short pause after it gives an unexpected window time to
            // appear in the last row.
            EXPECT_TRUE(
                QTest::qWaitFor([this] { return Frame().findChildren<QProcess*>().isEmpty(); }));
            QTest::qWait(50);
        }
        const QString windowName = QString::fromStdString("help-" + name);
        // Searched by object name, so other text widgets under the main window are not counted.
        // Exactly one is expected when the opener is absent or fails, and none when it succeeds.
        const QList<QPlainTextEdit*> shown = Frame().findChildren<QPlainTextEdit*>(windowName);
        ASSERT_EQ(shown.size(), c.shownHere ? 1 : 0);
        if (c.shownHere) {
            QPlainTextEdit* window = shown.front();
            EXPECT_TRUE(window->isWindow());
            EXPECT_TRUE(window->isVisible());
            EXPECT_TRUE(window->isReadOnly());
            EXPECT_EQ(window->windowTitle().toStdString(), name);
            EXPECT_EQ(window->toPlainText(), "Vellum help\nSecond line\n");
        }
        EXPECT_EQ(none.StrayLine(), "");
    }
    // Lies beside the executable and not in m_dir, so it is removed here.
    std::filesystem::remove(document);
}

} // namespace
