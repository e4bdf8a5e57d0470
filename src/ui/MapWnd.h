#pragma once

#include "render/MapRenderer.h"
#include "ui/ScrollBarModel.h"
#include "ui/WindowScrollBars.h"

#include <QAbstractScrollArea>

class CMapGrid;

// The scrolling child window that shows one map. It owns how the map looks here (through its
// renderer: palettes, view mode, map surface, label font) and the screen surface in which each
// frame is composed. The map is rendered only when a grid is attached, the mode changes or the
// palette changes; painting and scrolling only copy pixels.
class CMapWnd : public QAbstractScrollArea, public WindowScrollCodes
{
    Q_OBJECT

public:
    // How far one notch of the mouse wheel scrolls.
    static constexpr int kWheelStep = 48;

    // The map surface may be handed in, for a surface whose store comes from elsewhere.
    explicit CMapWnd(QWidget* parent = nullptr, std::unique_ptr<CMemCanvas> mapSurface = nullptr);

    // The threads every render shares out its bands to; null renders on this thread. The pool
    // belongs to the application and outlives the window.
    void SetWorkerPool(CWorkerPool* pool) { m_renderer.SetWorkerPool(pool); }

    void AttachMap(const CMapGrid* grid);
    // A mode outside 0..14, or the current one, changes nothing.
    void SetViewMode(int mode);
    void SetPaletteColor(std::uint32_t index, COLORREF colour, bool redraw);
    // A file that cannot be opened changes nothing; otherwise all 256 entries and one render.
    void LoadColors(const std::string& path);
    void SaveColors(const std::string& path);

    void RenderMap();
    // Renders again (the grid's contents changed) and keeps the scroll position, clamped to the
    // new surface; a plain render goes back to the top-left corner.
    void RenderMapKeepingScroll();
    void UpdateScrollRanges();

    // The scroll messages: the track position only matters for SB_THUMBTRACK.
    void OnHScroll(int code, int trackPosition = 0);
    void OnVScroll(int code, int trackPosition = 0);

    const CMapRenderer& GetRenderer() const { return m_renderer; }
    const CMemCanvas& GetScreenSurface() const { return m_screen; }
    const CScrollBarModel& GetHorizontalModel() const
    {
        return m_scrollBars.GetModel(Qt::Horizontal);
    }
    const CScrollBarModel& GetVerticalModel() const { return m_scrollBars.GetModel(Qt::Vertical); }
    bool IsDirty() const { return m_dirty; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int, int) override {}

private:
    void Invalidate();

    CMapRenderer m_renderer;
    CMemCanvas m_screen;
    bool m_dirty = true;
    CWindowScrollBars m_scrollBars;
};
