#include "WindowLayout.h"

#include <QDockWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QToolBar>

#include <algorithm>
#include <cmath>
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
    if (!geometry.empty()) {
        m_window.restoreGeometry(
            QByteArray(geometry.data(), static_cast<qsizetype>(geometry.size())));
    }
    // Kept or not, the size is in pixels of the scale the program runs at, which may leave less
    // room than the last time, or than the size the window was given.
    KeepOnScreen();
    m_check = Check::OnShow;
    if (!state.empty()) {
        m_window.restoreState(QByteArray(state.data(), static_cast<qsizetype>(state.size())));
    }
    m_restoring = false;
    m_settle.stop();
}

void CWindowLayout::KeepOnScreen()
{
    // Qt keeps a window on some screen; it may still be larger than the screen it is on.
    const QScreen* screen =
        m_window.screen() ? m_window.screen() : QGuiApplication::primaryScreen();
    if (!screen || m_window.isMaximized() || m_window.isFullScreen()) {
        return;
    }
    QRect room = screen->availableGeometry();
    // At a scale of a fraction the area is rounded to whole pixels and may end up to half a pixel
    // beyond the screen's; a pixel less is sure to lie on it.
    const qreal ratio = screen->devicePixelRatio();
    if (ratio != std::floor(ratio)) {
        room.adjust(0, 0, -1, -1);
    }
    const QRect frame = m_window.frameGeometry();
    const QSize decoration = frame.size() - m_window.size();
    const QSize size = m_window.size().boundedTo(room.size() - decoration);
    if (size != m_window.size()) {
        m_window.resize(size);
    }
    const QSize outer = size + decoration;
    const QPoint at(std::clamp(frame.left(), room.left(), room.right() + 1 - outer.width()),
                    std::clamp(frame.top(), room.top(), room.bottom() + 1 - outer.height()));
    if (at != frame.topLeft()) {
        m_window.move(at);
    }
}

bool CWindowLayout::HasFrame() const
{
    return m_window.frameGeometry() != m_window.geometry();
}

void CWindowLayout::CheckNow(Check next)
{
    m_check = next;
    m_restoring = true;
    KeepOnScreen();
    m_restoring = false;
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
            if (m_check == Check::OnFrame && !m_restoring && HasFrame()) {
                CheckNow(Check::None);
            }
            Changed();
            break;
        case QEvent::WindowStateChange:
            Changed();
            break;
        case QEvent::Show:
            // The window manager may frame the window only after it shows; it then moves it.
            if (m_check == Check::OnShow) {
                CheckNow(HasFrame() ? Check::None : Check::OnFrame);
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
