#pragma once

#include <QCoreApplication>
#include <QEvent>

// Closed windows are deleted later, and the main frame catches up on a zero timer after that;
// this lets both happen.
inline void Settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}
