#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// For QAccessible::installFactory: a map window is a canvas to assistive technology, the picture
// the keys and the pointer work on, named by its window's title and described by the map's
// header text (its accessible name and description), where Qt would report the blank client area
// of a scrolling window. Null for any other object.
QAccessibleInterface* CreateMapWndAccessible(const QString& className, QObject* object);
