#pragma once

#include <optional>

class CMapGrid;

// The zoom families are those of the view-mode table.

// The mode one step larger (steps > 0) or smaller (steps < 0) in the family of mode, as many steps
// as given; none past either end, for 0 steps, or for a mode that does not step.
std::optional<int> ZoomStep(int mode, int steps);

struct ScrollPosition
{
    int x;
    int y;
};

// The scroll position after a zoom step that keeps what is under the pointer in place: surface
// pixel (surfaceX, surfaceY) of oldMode, shown at (windowX, windowY) of the window (the pointer,
// or the middle of the view for keys), lies in a cell; the result puts the same cell, and the same
// point within it relative to its pitch, of newMode's surface at the same window position. A
// pixel between cells keeps its place relative to the cells' grid of centres. Both modes must have
// cells (not "None"). The result is not clamped: the window's scroll handling does that.
ScrollPosition ZoomScrollPosition(int oldMode, int newMode, const CMapGrid& grid, int surfaceX,
                                  int surfaceY, int windowX, int windowY);
