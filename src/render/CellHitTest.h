#pragma once

#include "CellGeometry.h"

#include <optional>

class CFont;
class CMapGrid;

// The cell whose square or glyph the mode draws at pixel (x, y) of the map surface; where glyphs
// overlap, the one drawn later. None over the background, off the surface and in "None". Labels
// are not looked at.
std::optional<CellPosition> CellDrawnAt(int mode, const CMapGrid& grid, int x, int y);

// The cell the pixel shows, as the renderer leaves it: in the labelled modes a pixel of a value
// label, written in labelFont, belongs to that label's cell, as labels are drawn over every glyph;
// elsewhere as CellDrawnAt.
std::optional<CellPosition> CellAtPixel(int mode, const CMapGrid& grid, const CFont& labelFont,
                                        int x, int y);
