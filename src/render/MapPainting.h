#pragma once

#include "Color.h"

class CBlockGeometry;
class CFont;
class CGlyphGeometry;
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

// Both paint every pixel of the surface: background where no cell draws, and each cell's pixels
// as drawing the cells in row order, then all labels, would leave them, with or without a pool.
void PaintBlocks(const CBlockGeometry& geometry, const MapPaintJob& job);
void PaintGlyphs(const CGlyphGeometry& geometry, const MapPaintJob& job);
