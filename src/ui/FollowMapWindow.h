#pragma once

#include "ui/MapWnd.h"

#include <QPointer>

// Makes follower, a panel that shows what a map window shows, follow map in place of the window
// in followed: the follower's connections to that one go. False, with nothing changed, when map
// is the window followed already; the caller then connects to the new one as it needs.
inline bool FollowMapWindow(QObject& follower, QPointer<CMapWnd>& followed, CMapWnd* map)
{
    if (map == followed) {
        return false;
    }
    if (followed) {
        followed->disconnect(&follower);
    }
    followed = map;
    return true;
}
