#pragma once

#include "CellGeometry.h"
#include "Color.h"
#include "PaintPixels.h"
#include "PaintScratch.h"

#include <cstddef>

class CBlockGeometry;
class CFont;
class CGlyphGeometry;
class CMapGrid;

// What a picture is painted with: the grid, its pixels, and the label font when the mode prints
// values.
struct MapPaintJob
{
    const CMapGrid* grid;
    const PaintPixels* pixels;
    const CFont* labelFont; // null when the mode has no labels
};

// Where a region of the picture goes: its pixels left <= x < right, top <= y < bottom, with
// (left, top) at pixels[0] and stride pixels from one row to the next. A large target, written
// once and not read back soon, is written around the cache.
struct PictureTarget
{
    PixelRect region;
    Pixel* pixels;
    std::ptrdiff_t stride;
    bool stream;
    PaintScratch* scratch;
};

// Both paint every pixel of the region, on the calling thread, exactly as painting the whole
// picture would leave it: background where no cell draws, each cell's pixels as drawing the cells
// in row order, then all labels, leaves them. So any region can be painted alone, in any order,
// on any thread.
void PaintBlocks(const CBlockGeometry& geometry, const MapPaintJob& job,
                 const PictureTarget& target);
void PaintGlyphs(const CGlyphGeometry& geometry, const MapPaintJob& job,
                 const PictureTarget& target);
