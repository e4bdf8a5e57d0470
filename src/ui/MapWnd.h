#pragma once

#include "render/MapRenderer.h"
#include "ui/ScrollBarModel.h"
#include "ui/WindowScrollBars.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QString>

#include <optional>

class CMapGrid;

// The scrolling child window that shows one map. It owns how the map looks here (through its
// renderer: palettes, view mode, map surface, label font) and the screen surface in which each
// frame is composed. The map is rendered only when a grid is attached, the mode changes or the
// palette changes; painting and scrolling only copy pixels.
class CMapWnd : public QAbstractScrollArea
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

    // The scroll messages: the track position only matters for ScrollCode::ThumbTrack.
    void OnHScroll(ScrollCode code, int trackPosition = 0);
    void OnVScroll(ScrollCode code, int trackPosition = 0);

    const CMapRenderer& GetRenderer() const { return m_renderer; }
    const CMemCanvas& GetScreenSurface() const { return m_screen; }
    const CScrollBarModel& GetHorizontalModel() const
    {
        return m_scrollBars.GetModel(Qt::Horizontal);
    }
    const CScrollBarModel& GetVerticalModel() const { return m_scrollBars.GetModel(Qt::Vertical); }
    bool IsDirty() const { return m_dirty; }

    // The pointer pane's text for the cell under the pointer; empty over the background, and
    // while the pointer is not over the map.
    const QString& GetPointerText() const { return m_pointerText; }

    // True when the mode's zoom family has a mode that many steps larger (steps > 0) or smaller.
    bool CanZoom(int steps) const;
    // One zoom step per unit of steps, as far as the family goes, keeping the cell at the client
    // point in place; false when not even one step could be taken.
    bool Zoom(int steps, const QPoint& anchor);
    // The same about the middle of the client area, as the zoom keys do.
    bool ZoomAtCentre(int steps);
    // How far an arrow key scrolls: one cell of the mode's pitch, at least kMinimumKeyStep.
    int GetKeyStep(Qt::Orientation orientation) const;
    static constexpr int kMinimumKeyStep = 16;

signals:
    // The pointer moved, the map scrolled under it, or it left: the pane's new text.
    void PointerTextChanged(const QString& text);
    // After every change of the view mode.
    void ViewModeChanged(int mode);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void scrollContentsBy(int, int) override {}

private:
    void Invalidate();
    // Ctrl+wheel: whole notches become zoom steps about the pointer.
    void WheelZoom(QWheelEvent* event);
    // Works the pane's text out again from the last pointer position and the scroll position.
    void UpdatePointer();
    // The accessible description is the header text of the map shown.
    void UpdateAccessibleDescription();

    CMapRenderer m_renderer;
    CMemCanvas m_screen;
    bool m_dirty = true;
    // Before the bars, whose notifications read them.
    std::optional<QPoint> m_pointer; // in client coordinates, while over the map
    QString m_pointerText;
    int m_zoomWheel = 0; // wheel angle not yet turned into whole zoom steps
    CWindowScrollBars m_scrollBars;
};
