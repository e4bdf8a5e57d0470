#pragma once

#include "render/MapRenderer.h"
#include "render/PictureTiles.h"
#include "ui/ScrollBarModel.h"
#include "ui/WindowScrollBars.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QString>

#include <optional>

class CMapGrid;
class QPainter;

// The scrolling child window that shows one map. It owns how the map looks here (through its
// renderer: palettes, view mode, label font) and the tiles of the picture it has shown. It draws
// only what it shows: each paint draws the tiles that come into view and are not at hand, from
// the grid, and copies the frame from the tiles. A new grid, mode or palette drops every tile.
class CMapWnd : public QAbstractScrollArea, public WindowScrollCodes
{
    Q_OBJECT

public:
    // How far one notch of the mouse wheel scrolls.
    static constexpr int kWheelStep = 48;

    // The tiles' stores may come from elsewhere.
    explicit CMapWnd(QWidget* parent = nullptr, CPictureTiles::TileFactory tileFactory = nullptr);

    // The threads the tiles are drawn on; null draws on this thread. The pool belongs to the
    // application and outlives the window.
    void SetWorkerPool(CWorkerPool* pool) { m_renderer.SetWorkerPool(pool); }

    void AttachMap(const CMapGrid* grid);
    // A mode outside 0..14, or the current one, changes nothing.
    void SetViewMode(int mode);
    void SetPaletteColor(std::uint32_t index, COLORREF colour, bool redraw);
    // A file that cannot be opened changes nothing; otherwise all 256 entries and one render.
    void LoadColors(const std::string& path);
    void SaveColors(const std::string& path);

    // The picture changed: every tile goes, and both scroll positions return to 0.
    void RenderMap();
    // The same (the grid's contents changed), keeping the scroll position, clamped to the new
    // picture.
    void RenderMapKeepingScroll();
    void UpdateScrollRanges();

    // The scroll messages: the track position only matters for SB_THUMBTRACK.
    void OnHScroll(int code, int trackPosition = 0);
    void OnVScroll(int code, int trackPosition = 0);

    const CMapRenderer& GetRenderer() const { return m_renderer; }
    const CPictureTiles& GetTiles() const { return m_tiles; }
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
    // A message for the status bar: part of the picture could not be drawn.
    void StatusMessage(const QString& text);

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
    // Copies the tiles that meet the rectangle of the client area to the painter; background
    // where the picture ends or a tile is missing.
    void PaintTiles(QPainter& painter, const QRect& client, int u, int v);
    // Ctrl+wheel: whole notches become zoom steps about the pointer.
    void WheelZoom(QWheelEvent* event);
    // Works the pane's text out again from the last pointer position and the scroll position.
    void UpdatePointer();
    // The accessible description is the header text of the map shown.
    void UpdateAccessibleDescription();

    CMapRenderer m_renderer;
    CPictureTiles m_tiles;
    bool m_dirty = true;
    bool m_drawFailed = false; // said once on the status bar, until a paint succeeds
    // Before the bars, whose notifications read them.
    std::optional<QPoint> m_pointer; // in client coordinates, while over the map
    QString m_pointerText;
    int m_zoomWheel = 0; // wheel angle not yet turned into whole zoom steps
    CWindowScrollBars m_scrollBars;
};
