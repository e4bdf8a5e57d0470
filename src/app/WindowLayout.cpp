#include "WindowLayout.h"

#include "ScreenFit.h"

#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QToolBar>

#include <utility>

CWindowLayout::CWindowLayout(QMainWindow& window, Keep keep)
    : QObject(&window), m_window(window), m_keep(std::move(keep))
{
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleMilliseconds);
    connect(&m_settle, &QTimer::timeout, this, [this] { KeepNow(); });
    m_window.installEventFilter(this);
    // The bars and docks move without the window's own size or place changing.
    for (QToolBar* bar : m_window.findChildren<QToolBar*>()) {
        connect(bar, &QToolBar::topLevelChanged, this, [this] { Changed(); });
        connect(bar, &QToolBar::visibilityChanged, this, [this] { Changed(); });
        connect(bar, &QToolBar::orientationChanged, this, [this] { Changed(); });
    }
    for (QDockWidget* dock : m_window.findChildren<QDockWidget*>()) {
        connect(dock, &QDockWidget::topLevelChanged, this, [this] { Changed(); });
        connect(dock, &QDockWidget::visibilityChanged, this, [this] { Changed(); });
        connect(dock, &QDockWidget::dockLocationChanged, this, [this] { Changed(); });
    }
}

void CWindowLayout::Restore(const std::string& geometry, const std::string& state)
{
    m_restoring = true;
    if (!geometry.empty() && m_window.restoreGeometry(QByteArray(
                                 geometry.data(), static_cast<qsizetype>(geometry.size())))) {
        KeepOnScreen();
        m_checkOnShow = true;
    }
    if (!state.empty()) {
        m_window.restoreState(QByteArray(state.data(), static_cast<qsizetype>(state.size())));
    }
    m_restoring = false;
    m_settle.stop();
}

void CWindowLayout::KeepOnScreen()
{
    // Qt keeps a window on some screen; it may still be larger than the screen it is on.
    if (!m_window.isMaximized() && !m_window.isFullScreen()) {
        MoveWithinScreen(&m_window);
    }
}

void CWindowLayout::KeepNow()
{
    m_settle.stop();
    const QByteArray geometry = m_window.saveGeometry();
    const QByteArray state = m_window.saveState();
    m_keep(geometry.toStdString(), state.toStdString());
}

bool CWindowLayout::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &m_window) {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::WindowStateChange:
            Changed();
            break;
        case QEvent::Show:
            if (std::exchange(m_checkOnShow, false)) {
                // Now that the window has its frame.
                m_restoring = true;
                KeepOnScreen();
                m_restoring = false;
            }
            break;
        case QEvent::Close:
            // A change that has not settled yet is kept before the window goes.
            if (m_settle.isActive()) {
                KeepNow();
            }
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void CWindowLayout::Changed()
{
    // Only a shown window has a layout worth keeping; restoring is no change of the user's.
    if (!m_restoring && m_window.isVisible()) {
        m_settle.start();
    }
}
