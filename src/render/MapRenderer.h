#pragma once

#include "CellGeometry.h"
#include "Font.h"
#include "PaintPixels.h"
#include "PaintScratch.h"
#include "Palette.h"
#include "ViewModes.h"

#include <cstddef>
#include <cstdint>
#include <string>

class CColorIndex;
class CMapGrid;
class CMemCanvas;
class CWorkerPool;

// Everything that decides how a map looks in one map window: both palettes, the view mode, the
// attached grid and the label font; and the drawing of the map's picture, any part of it alone.
// A window keeps no picture of its own: it draws what it shows. The command line and the tests
// use it as it is.
class CMapRenderer
{
public:
    CMapRenderer();

    // The grid belongs to its document, which outlives every window showing it.
    void AttachGrid(const CMapGrid* grid) { m_grid = grid; }
    const CMapGrid* GetGrid() const { return m_grid; }

    int GetViewMode() const { return m_viewMode; }
    // Stores the mode; a value that is no mode is ignored. Does not render.
    void SetViewMode(int mode);
    // The mode's geometry; null in "None".
    const CCellGeometry* GetGeometry() const { return FindCellGeometry(m_viewMode); }

    // The threads RenderMap shares its bands among; null draws on the calling thread. The pool
    // belongs to the owner and must outlive every render. The pixels are the same either way.
    void SetWorkerPool(CWorkerPool* pool) { m_pool = pool; }
    CWorkerPool* GetWorkerPool() const { return m_pool; }

    // The size of the whole picture, the map surface of the mode for the grid.
    SurfaceSize GetMapSurfaceSize() const { return ::GetMapSurfaceSize(m_viewMode, m_grid); }

    // Draws the picture's pixels left <= x < right, top <= y < bottom into pixels, (left, top)
    // first and stride pixels from one row to the next, exactly as the whole picture has them:
    // background first, then every cell in row order, then, in the labelled modes, every cell's
    // value. On the calling thread; several threads may draw at once. Outside the picture, and
    // without a grid or a mode that draws, the pixels are background.
    void DrawRegion(const PixelRect& region, Pixel* pixels, std::ptrdiff_t stride) const;
    // The same, working in scratch memory kept by a caller that draws many regions.
    void DrawRegion(const PixelRect& region, Pixel* pixels, std::ptrdiff_t stride,
                    PaintScratch& scratch) const;
    // The same with the pixels to paint with made before, for a caller that draws many regions.
    void DrawRegion(const PixelRect& region, const PaintPixels& paint, Pixel* pixels,
                    std::ptrdiff_t stride, PaintScratch& scratch) const;
    // The pixels of the palettes and the background as colours, which DrawRegion paints with.
    PaintPixels GetPaintPixels() const;
    // The same as the PositionPixel of each colour in palette, which must hold every colour of
    // the picture (GetPictureColors): one it lacks is painted as position 0. False for a palette
    // that cannot be painted so directly.
    bool GetPositionPixels(const CColorIndex& palette, PaintPixels& pixels) const;
    // Sizes the surface for the whole picture and draws all of it, sharing bands out to the pool.
    // A surface whose store cannot be had stays without pixels.
    void RenderMap(CMemCanvas& surface) const;

    // The palette entry rule; does not render.
    void SetPaletteColor(std::uint32_t index, COLORREF colour)
    {
        m_palette.SetEntry(index, colour);
    }
    // True when the file could be read and all 256 entries were replaced; does not render.
    bool LoadColors(const std::string& path);
    bool SaveColors(const std::string& path) const;

    const CMapPalette& GetPalette() const { return m_palette; }
    const CFont& GetLabelFont() const { return m_labelFont; }

private:
    void Draw(const PixelRect& region, const PaintPixels& paint, Pixel* pixels,
              std::ptrdiff_t stride, bool stream, PaintScratch& scratch) const;

    CMapPalette m_palette;
    const CMapGrid* m_grid = nullptr;
    int m_viewMode = kDefaultViewMode;
    CFont m_labelFont;
    CWorkerPool* m_pool = nullptr;
};
