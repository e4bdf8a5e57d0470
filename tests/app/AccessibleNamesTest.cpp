#include "ShellFixture.h"

#include "app/StatusPane.h"
#include "map/MapSizeText.h"
#include "res/Resource.h"
#include "ui/MapWnd.h"
#include "ui/VellumDoc.h"
#include "ui/VellumView.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QStatusBar>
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

TEST_F(AccessibleNamesTest, MapIsNamedByItsWindowAndDescribedByItsHeader)
{
    const std::string path = Map("named.map", 64, 32);
    ASSERT_TRUE(m_app->InitInstance({path}));
    CMapWnd* first = Active()->GetView()->GetMapWnd();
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

} // namespace
