#include "ShellFixture.h"

#include "app/FindBar.h"
#include "app/StatusPane.h"
#include "map/MapSizeText.h"
#include "res/Resource.h"
#include "support/ModalDriver.h"
#include "ui/MapWnd.h"
#include "ui/VellumDoc.h"
#include "ui/VellumView.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSpinBox>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

using AccessibleNamesTest = ShellFixture;

// What assistive technology reads, through the accessibility interface Qt gives it.
QString Read(QWidget* widget, QAccessible::Text text = QAccessible::Name)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    return face ? face->text(text) : QString("(no interface)");
}

TEST_F(AccessibleNamesTest, EveryToolbarButtonIsNamed)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    QStringList names;
    for (QAction* action : Frame().GetToolBar()->actions()) {
        if (auto button =
                qobject_cast<QToolButton*>(Frame().GetToolBar()->widgetForAction(action))) {
            names << Read(button);
        }
    }
    EXPECT_EQ(names,
              (QStringList{"New", "Open", "Save", "Cut", "Copy", "Paste", "Print", "About"}));
    // Print keeps having no tooltip.
    EXPECT_EQ(Frame().GetAction(ID_FILE_PRINT)->toolTip(), "");
}

// A canvas, not the blank client area of a scrolling window.
TEST_F(AccessibleNamesTest, MapIsACanvasNamedByItsWindowAndDescribedByItsHeader)
{
    const std::string path = Map("named.map", 64, 32);
    ASSERT_TRUE(m_app->InitInstance({path}));
    CMapWnd* first = Active()->GetView()->GetMapWnd();
    ASSERT_NE(QAccessible::queryAccessibleInterface(first), nullptr);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(first)->role(), QAccessible::Canvas);
    EXPECT_EQ(Read(first), "named.map");
    EXPECT_EQ(Read(first, QAccessible::Description), "MapSize=64 x 32");
    // A second window numbers both titles, and both names follow.
    Frame().OnCommand(ID_WINDOW_NEW);
    QApplication::processEvents();
    CMapWnd* second = Active()->GetView()->GetMapWnd();
    ASSERT_NE(first, second);
    EXPECT_EQ(Read(first), "named.map:1");
    EXPECT_EQ(Read(second), "named.map:2");
    EXPECT_EQ(Read(second, QAccessible::Description), "MapSize=64 x 32");
    // An empty document says so.
    Frame().OnCommand(ID_FILE_NEW);
    QApplication::processEvents();
    CMapWnd* empty = Active()->GetView()->GetMapWnd();
    EXPECT_EQ(Read(empty), "Vellum1");
    EXPECT_EQ(Read(empty, QAccessible::Description), "No map loaded");
}

// Each pane's name is its purpose, and its description what it shows; a blank pane is described
// by its tooltip, if it has one.
TEST_F(AccessibleNamesTest, StatusPanesAreNamedAndDescribedByWhatTheyShow)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    QStatusBar* status = Frame().statusBar();
    const struct
    {
        const char* objectName;
        const char* name;
    } panes[] = {
        {"message", "Message"}, {"zoom", "Mode and scale"}, {"pointer", "Cell under the pointer"},
        {"CAP", "Caps Lock"},   {"NUM", "Num Lock"},        {"SCRL", "Scroll Lock"}};
    for (const auto& pane : panes) {
        SCOPED_TRACE(pane.objectName);
        auto shown = status->findChild<CStatusPane*>(pane.objectName);
        ASSERT_NE(shown, nullptr);
        for (const QString& text : {QString("x 12, y 7: 5 (5)"), QString()}) {
            shown->SetText(text);
            EXPECT_EQ(Read(shown), pane.name);
            EXPECT_EQ(Read(shown, QAccessible::Description),
                      text.isEmpty() ? shown->toolTip() : text);
        }
    }
    EXPECT_EQ(Frame().GetPointerPane(), status->findChild<CStatusPane*>("pointer"));
}

// The status bar's messages show in the message pane, not painted over it where nothing reads
// them, and it is the idle text again once they go.
TEST_F(AccessibleNamesTest, TheMessagePaneReadsOutEveryMessage)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    Frame().show();
    auto message = Frame().statusBar()->findChild<CStatusPane*>("message");
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(Read(message, QAccessible::Description), "Ready");
    Frame().statusBar()->showMessage("Reloaded live.map");
    QApplication::processEvents();
    EXPECT_TRUE(message->isVisible());
    EXPECT_FALSE(message->size().isEmpty());
    EXPECT_EQ(message->text(), "Reloaded live.map");
    EXPECT_EQ(Read(message, QAccessible::Description), "Reloaded live.map");
    // However long the message, the window keeps its width.
    const int width = Frame().width();
    Frame().statusBar()->showMessage(QString(2000, 'x'));
    QApplication::processEvents();
    EXPECT_EQ(Frame().width(), width);
    Frame().statusBar()->clearMessage();
    EXPECT_EQ(Read(message, QAccessible::Description), "Ready");
}

struct DialogCase
{
    const char* name;
    int command;
    // The edits' accessible names, in the order the dialog holds them.
    QStringList names;
};

// Every edit of the program's dialogs is named by the label beside it, and the label tells that
// it labels the edit, through the label's buddy.
TEST_F(AccessibleNamesTest, EveryEditOfADialogIsNamedByItsLabel)
{
    const DialogCase cases[] = {
        {"Set Color", ID_COLORS_SETCOLOR, {"Index (hex)", "Color (hex)"}},
        {"Go to Cell", ID_VIEW_GOTO_CELL, {"Column:", "Row:"}},
        {"Zoom", ID_VIEW_ZOOM, {"Scale in per cent:"}},
    };
    ASSERT_TRUE(m_app->InitInstance({Map("dialogs.map", 8, 6)}));
    Frame().show();
    for (const DialogCase& c : cases) {
        SCOPED_TRACE(c.name);
        QStringList names, labels;
        ModalScript answer{Ending([&](QWidget* dialog) {
            for (QLineEdit* edit : dialog->findChildren<QLineEdit*>()) {
                // A spin box's edit is the spin box's own part; the spin box is what is named.
                QWidget* field = qobject_cast<QSpinBox*>(edit->parentWidget())
                                     ? edit->parentWidget()
                                     : static_cast<QWidget*>(edit);
                names << Read(field);
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(field);
                for (const auto& relation : face->relations(QAccessible::Label)) {
                    labels << relation.first->text(QAccessible::Name);
                }
            }
            Dismiss(dialog);
        })};
        Frame().OnCommand(c.command);
        EXPECT_TRUE(answer.AllAnswered());
        EXPECT_EQ(names, c.names);
        EXPECT_EQ(labels, c.names);
    }
    // The find bar's field, the one edit outside a dialog, alike.
    EXPECT_EQ(Read(Frame().GetFindBar()->GetField()), "Find value:");
}

// F10 opens the menu bar's first menu, from wherever the keyboard is in the main window; the
// arrows then go on to the next menu.
TEST_F(AccessibleNamesTest, F10OpensTheFirstMenu)
{
    ASSERT_TRUE(m_app->InitInstance({Map("keys.map")}));
    Frame().show();
    QApplication::setActiveWindow(&Frame());
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    CMapWnd* map = Active()->GetView()->GetMapWnd();
    map->setFocus();
    QTest::keyClick(map, Qt::Key_F10);
    QMenu* open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->title(), "&File");
    EXPECT_EQ(Frame().menuBar()->activeAction(), Frame().menuBar()->actions().front());
    QTest::keyClick(open, Qt::Key_Right);
    open = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(open, nullptr);
    EXPECT_EQ(open->title(), "&Edit");
    QTest::keyClick(open, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
}

} // namespace
