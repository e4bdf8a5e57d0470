#pragma once

#include <optional>

class CFont;
class CMapGrid;

struct CellPosition
{
    int column;
    int row;

    bool operator==(const CellPosition& o) const { return column == o.column && row == o.row; }
    bool operator!=(const CellPosition& o) const { return !(*this == o); }
};

// The cell whose square or glyph the mode draws at pixel (x, y) of the map surface; where glyphs
// overlap, the one drawn later. None over the background and off the surface. Labels are not
// looked at.
std::optional<CellPosition> CellDrawnAt(int mode, const CMapGrid& grid, int x, int y);

// The cell the pixel shows, as the renderer leaves it: in the labelled modes a pixel of a value
// label, written in labelFont, belongs to that label's cell, as labels are drawn over every glyph;
// elsewhere as CellDrawnAt.
std::optional<CellPosition> CellAtPixel(int mode, const CMapGrid& grid, const CFont& labelFont,
                                        int x, int y);
