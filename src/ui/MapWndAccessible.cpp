/*
 * A qobject_cast picks out the map windows; the class name passed in is ignored.
 */
#include "MapWndAccessible.h"

#include "MapWnd.h"

#include <QAccessibleWidget>

QAccessibleInterface* CreateMapWndAccessible(const QString&, QObject* object)
{
    auto map = qobject_cast<CMapWnd*>(object);
    return map ? new QAccessibleWidget(map, QAccessible::Canvas) : nullptr;
}
