#pragma once

#include "Font.h"
#include "MemCanvas.h"
#include "Palette.h"
#include "ViewModes.h"

#include <cstdint>
#include <memory>
#include <string>

class CMapGrid;
class CWorkerPool;

// Everything that decides how a map looks in one map window: both palettes, the view mode, the
// attached grid, the map surface and the label font; and the whole-map render. A window adds
// what belongs to a window around it (scroll ranges, dirty flag, repaint, busy cursor); the
// command line and the tests use it as it is.
class CMapRenderer
{
public:
    // The map surface may be handed in, for a surface whose store comes from elsewhere.
    explicit CMapRenderer(std::unique_ptr<CMemCanvas> mapSurface = nullptr);

    // The grid belongs to its document, which outlives every window showing it.
    void AttachGrid(const CMapGrid* grid) { m_grid = grid; }
    const CMapGrid* GetGrid() const { return m_grid; }

    int GetViewMode() const { return m_viewMode; }
    // Stores the mode; a value that is no mode is ignored. Does not render.
    void SetViewMode(int mode);

    // The threads a render shares its bands among; null renders on the calling thread. The pool
    // belongs to the owner and must outlive every render. The pixels are the same either way.
    void SetWorkerPool(CWorkerPool* pool) { m_pool = pool; }

    SurfaceSize GetMapSurfaceSize() const { return ::GetMapSurfaceSize(m_viewMode, m_grid); }

    // Sizes the map surface for the mode and grid and draws the whole map into it: background
    // first, then every cell in row order, then, in the labelled modes, every cell's value.
    void RenderMap();

    // The palette entry rule; does not render.
    void SetPaletteColor(std::uint32_t index, COLORREF colour)
    {
        m_palette.SetEntry(index, colour);
    }
    // True when the file could be read and all 256 entries were replaced; does not render.
    bool LoadColors(const std::string& path);
    bool SaveColors(const std::string& path) const;

    const CMapPalette& GetPalette() const { return m_palette; }
    CMemCanvas& GetMapSurface() { return *m_mapSurface; }
    const CMemCanvas& GetMapSurface() const { return *m_mapSurface; }
    const CFont& GetLabelFont() const { return m_labelFont; }

private:
    CMapPalette m_palette;
    const CMapGrid* m_grid = nullptr;
    int m_viewMode = kDefaultViewMode;
    std::unique_ptr<CMemCanvas> m_mapSurface;
    CFont m_labelFont;
    CWorkerPool* m_pool = nullptr;
};
