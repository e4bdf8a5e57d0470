#pragma once

#include "Color.h"

class CFont;
class CMapGrid;
class CMemCanvas;
class CWorkerPool;

// What one render paints with: the grid, both palettes already in the surface's pixel format, the
// label font when the mode prints values, and the threads to share the bands among.
struct MapPaintJob
{
    const CMapGrid* grid;
    Pixel main[256];
    Pixel shade[256];
    CMemCanvas* surface;
    const CFont* labelFont; // null when the mode has no labels
    CWorkerPool* pool;      // null: all on the calling thread
};

// Modes whose cells are rectangles of pixels, one cell row at a time.
struct BlockLayout
{
    enum Pattern
    {
        Solid,   // every pixel main
        Columns, // shade, main, shade columns
        Ring,    // main centre in a shade border
    };
    int size;   // pixels per cell, across and down
    int margin; // background frame around the cells
    Pattern pattern;
    int labelDy; // label top below the top of the cell
};

// Modes whose cells are glyphs, odd rows shifted right.
struct GlyphLayout
{
    int shape, glyphSize; // the glyph's pair
    int originX, originY; // centre of cell (0, 0)
    int pitchX, pitchY;
    int oddShift;
    int labelDy; // label top relative to the glyph centre
};

// Both paint every pixel of the surface: background where no cell draws, and each cell's pixels
// as drawing the cells in row order, then all labels, would leave them, with or without a pool.
void PaintBlocks(const BlockLayout& layout, const MapPaintJob& job);
void PaintGlyphs(const GlyphLayout& layout, const MapPaintJob& job);
