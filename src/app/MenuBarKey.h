#pragma once

#include <QObject>

class QMainWindow;

// F10 opens the first menu of the window's menu bar, as on the desktops of this system, so that
// the keyboard gets into the menus without an access key; from there the arrows go from menu to
// menu. A lone Alt goes into the menu bar as Qt has it do.
class CMenuBarKey : public QObject
{
public:
    explicit CMenuBarKey(QMainWindow& window);

private:
    void Open();

    QMainWindow& m_window;
};
