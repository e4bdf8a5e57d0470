#pragma once

#include <QList>
#include <QObject>

class QAction;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The list of document windows at the end of the Window menu, made afresh each time the menu is
// about to show: after a separator, the first nine windows in the order they were made, numbered
// with their access keys ("&1 a.map"), the active one marked; with more than nine, "&More
// Windows..." after them, which lists every window in a dialog to pick from. Picking a window
// activates it, restoring it first when it is minimized.
class CWindowListMenu : public QObject
{
public:
    // The number of windows listed in the menu itself.
    static constexpr int kListedWindows = 9;

    // The menu and the area outlive this object, which belongs to the menu.
    CWindowListMenu(QMenu* menu, QMdiArea* area);

private:
    void Rebuild();
    void Activate(QMdiSubWindow* window);
    void ChooseFromAll();

    QMenu* m_menu;
    QMdiArea* m_area;
    QList<QAction*> m_entries;
};
