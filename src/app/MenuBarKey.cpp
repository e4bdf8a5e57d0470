/*
 * Adds a window-wide F10 shortcut that activates the first usable entry of the menu bar.
 */
#include "MenuBarKey.h"

#include <QAction>
#include <QMainWindow>
#include <QMenuBar>

CMenuBarKey::CMenuBarKey(QMainWindow& window) : QObject(&window), m_window(window)
{
    auto key = new QAction(this);
    key->setShortcut(QKeySequence(Qt::Key_F10));
    connect(key, &QAction::triggered, this, [this] { Open(); });
    m_window.addAction(key);
}

void CMenuBarKey::Open()
{
    QMenuBar* bar = m_window.menuBar();
    if (!bar->isVisible()) {
        return;
    }
    // Hidden or disabled menus are passed over; if none is left, F10 does nothing.
    for (QAction* menu : bar->actions()) {
        if (menu->isVisible() && menu->isEnabled()) {
            bar->setActiveAction(menu);
            return;
        }
    }
}
