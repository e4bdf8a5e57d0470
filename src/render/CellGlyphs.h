#pragma once

#include "Color.h"

class CDC;

// The four solid shapes the hexagon and diamond view modes draw per cell, each a fixed pattern of
// pixels around its centre, listed as one unbroken run of columns per row.
struct GlyphRun
{
    int dy;     // row offset from the centre, downwards
    int dxFrom; // first column offset, inclusive
    int dxTo;   // last column offset, inclusive
};

struct CellGlyph
{
    const GlyphRun* runs; // top row first
    int rowCount;
    int pixelCount;
};

// The glyph of the pair (shape, size): (5, 5) small diamond, (6, 6) small hexagon, (16, 8) large
// hexagon, (12, 12) large diamond; null for every other pair, which draws nothing.
const CellGlyph* FindCellGlyph(int shape, int size);

// Sets each pixel of the glyph, centred on (x, y), once to colour. Pixels off the surface are
// dropped.
void DrawCellGlyph(CDC* dc, int x, int y, int shape, int size, COLORREF colour);
