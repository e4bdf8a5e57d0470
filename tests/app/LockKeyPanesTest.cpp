#include "app/LockKeyPanes.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

namespace {

// A window with a status bar carrying the panes, whose lock state the test sets, and an edit
// that keys can go to.
class LockKeyPanesTest : public ::testing::Test
{
protected:
    LockKeyPanesTest()
    {
        auto layout = new QVBoxLayout(&m_window);
        layout->addWidget(m_edit);
        layout->addWidget(m_bar);
        m_window.show();
        // Activation asks too; it is over before a test begins.
        QApplication::setActiveWindow(&m_window);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
        QApplication::processEvents();
    }

    QStringList Shown() const
    {
        QStringList texts;
        for (const char* name : {"CAP", "NUM", "SCRL"}) {
            const QLabel* pane = m_bar->findChild<QLabel*>(name);
            texts << (pane ? pane->text() : QString("(no pane)"));
        }
        return texts;
    }

    QWidget m_window;
    QLineEdit* m_edit = new QLineEdit;
    QStatusBar* m_bar = new QStatusBar;
    LockKeyState m_state;
    int m_asked = 0;
    CLockKeyPanes* m_panes = new CLockKeyPanes(m_bar, [this] {
        ++m_asked;
        return m_state;
    });
};

void Send(QObject* receiver, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(receiver, &event);
}

struct EventCase
{
    const char* name;
    std::function<void(QWidget* window, QWidget* edit)> send;
    bool asks;
};

// Each event that can come with a change of a lock asks once, however many widgets it passes;
// anything else asks nothing. The panes then show what the answer says.
TEST_F(LockKeyPanesTest, KeysAndActivationAskAgainAndNothingElseDoes)
{
    EXPECT_EQ(Shown(), (QStringList{"", "", ""}));
    const EventCase cases[] = {
        {"a key pressed", [](QWidget*, QWidget* edit) { QTest::keyPress(edit, Qt::Key_A); }, true},
        {"a key released", [](QWidget*, QWidget* edit) { QTest::keyRelease(edit, Qt::Key_A); },
         true},
        // The edit ignores it, so it passes on to the window.
        {"a lock key pressed",
         [](QWidget*, QWidget* edit) { QTest::keyPress(edit, Qt::Key_CapsLock); }, true},
        {"the window activated",
         [](QWidget* window, QWidget*) { Send(window, QEvent::WindowActivate); }, true},
        {"the program activated",
         [](QWidget*, QWidget*) {
             Send(QCoreApplication::instance(), QEvent::ApplicationActivate);
         },
         true},
        {"a click", [](QWidget*, QWidget* edit) { QTest::mouseClick(edit, Qt::LeftButton); },
         false},
        {"the window deactivated",
         [](QWidget* window, QWidget*) { Send(window, QEvent::WindowDeactivate); }, false},
    };
    bool caps = false;
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A different answer each time, so that the panes show whether it was asked for.
        caps = !caps;
        m_state = {true, caps, !caps, true};
        const int before = m_asked;
        c.send(&m_window, m_edit);
        QApplication::processEvents();
        EXPECT_EQ(m_asked, before + (c.asks ? 1 : 0));
        if (c.asks) {
            EXPECT_EQ(Shown(),
                      caps ? (QStringList{"CAP", "", "SCRL"}) : (QStringList{"", "NUM", "SCRL"}));
        }
    }
}

TEST_F(LockKeyPanesTest, AnUnknownStateShowsEveryPaneBlank)
{
    m_state = {true, true, true, true};
    QTest::keyClick(m_edit, Qt::Key_A);
    QApplication::processEvents();
    ASSERT_EQ(Shown(), (QStringList{"CAP", "NUM", "SCRL"}));
    m_state.known = false;
    QTest::keyClick(m_edit, Qt::Key_A);
    QApplication::processEvents();
    EXPECT_EQ(Shown(), (QStringList{"", "", ""}));
}

// Left alone, the panes do not poll.
TEST_F(LockKeyPanesTest, NoEventsNoQuestions)
{
    QApplication::processEvents();
    const int before = m_asked;
    QTest::qWait(600);
    EXPECT_EQ(m_asked, before);
}

} // namespace
