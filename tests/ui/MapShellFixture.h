#pragma once

#include "app/ShellFixture.h"

#include <QPoint>
#include <QString>

#include <string>

class CMapWnd;

// The shell, shown and active, with maps whose cells tell where they are: the cell in column c
// and row r holds c + 1000 r.
class MapShellFixture : public ShellFixture
{
protected:
    // Starts the program on a map of that many cells in the mode given, the main window at the
    // size given; the active window's map has the keyboard focus.
    void Start(int columns, int rows, int mode, QSize frameSize = QSize(640, 480));
    // A main window whose maps show little, so that small maps scroll in every mode.
    static constexpr QSize kSmallFrame = QSize(320, 260);
    // Writes such a map beside the first.
    std::string PlaceMap(const std::string& name, int columns, int rows);

    CMapWnd& ActiveMap();
    // Scroll positions of the active window's map.
    QPoint Scroll();
    void ScrollTo(int x, int y);
    // The pointer moves to a point of the map's client area, as the mouse does.
    void PointAt(const QPoint& client);
    QString Pane();
};
