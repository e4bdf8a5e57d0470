/*
 * Switches the window's full-screen flag and learns the outcome from the window's state event, so
 * changes by the window manager are followed too.
 */
#include "FullScreen.h"

#include <QAction>
#include <QEvent>
#include <QWidget>

CFullScreen::CFullScreen(QWidget& window)
    : QObject(&window), m_window(window), m_leave(new QAction(this))
{
    m_leave->setShortcut(QKeySequence(Qt::Key_Escape));
    // While disabled, the action leaves Esc to the other widgets.
    m_leave->setEnabled(false);
    connect(m_leave, &QAction::triggered, this, [this] {
        if (IsOn()) {
            Toggle();
        }
    });
    m_window.addAction(m_leave);
    m_window.installEventFilter(this);
}

bool CFullScreen::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window && event->type() == QEvent::WindowStateChange) {
        m_leave->setEnabled(IsOn());
        emit changed();
    }
    return QObject::eventFilter(watched, event);
}

bool CFullScreen::IsOn() const
{
    return m_window.windowState() & Qt::WindowFullScreen;
}

// Flips one flag: maximized becomes maximized plus full screen, and then maximized again.
void CFullScreen::Toggle()
{
    // The other state flags stay, so that leaving goes back to normal or maximized as before.
    m_window.setWindowState(m_window.windowState() ^ Qt::WindowFullScreen);
}
