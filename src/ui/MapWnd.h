#pragma once

#include "render/DisplayScale.h"
#include "render/MapRenderer.h"
#include "render/PictureTiles.h"
#include "ui/MapOverlay.h"
#include "ui/ScrollBarModel.h"
#include "ui/WindowScrollBars.h"

#include <QAbstractScrollArea>
#include <QPoint>
#include <QRectF>
#include <QString>
#include <QTimer>

#include <optional>

class CMapGrid;
class QPainter;

// The scrolling child window that shows one map. It owns how the map looks here (through its
// renderer: palettes, view mode, label font), the scale it shows the picture at, and the tiles of
// the picture it has shown. It draws only what it shows: each paint draws the tiles that come
// into view and are not at hand, from the grid, and copies the frame from the tiles. A new grid,
// mode, palette or scale drops every tile. The scroll bars work in screen pixels of the picture
// at its scale; at 100 % those are the picture's own.
//
// On a screen of several device pixels to a pixel, each of the window's screen pixels (its unit)
// is a square of whole device pixels, as many as come nearest the screen's ratio, so that every
// pixel of the picture is as wide as every other and nothing is smoothed. Client coordinates that
// come in from outside (the pointer, anchors) and go out (cell rectangles) are the widget's own.
class CMapWnd : public QAbstractScrollArea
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

    // The scroll messages: the track position only matters for ScrollCode::ThumbTrack.
    void OnHScroll(ScrollCode code, int trackPosition = 0);
    void OnVScroll(ScrollCode code, int trackPosition = 0);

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
    // Where the pointer rests now, for when no move tells it: a menu closed, a dialog ended, the
    // window appeared under it or became the active one.
    void ReadPointer();

    // The scale the picture is shown at.
    const CDisplayScale& GetScale() const { return m_scale; }
    // Shows the picture at the scale, keeping the point of the picture at the client point where
    // it is, as far as the bars allow.
    void SetScale(const CDisplayScale& scale, const QPoint& anchor);
    // The mode and the scale as the status bar names them: "Square (Big) 200 %".
    QString GetZoomText() const;

    // True when a zoom step that way (steps > 0 larger, < 0 smaller) can be taken: to the next
    // mode of the family at 100 %, past the family's ends to the next scale.
    bool CanZoom(int steps) const;
    // One zoom step per unit of steps, as far as they go, keeping the cell at the client point in
    // place; false when not even one step could be taken.
    bool Zoom(int steps, const QPoint& anchor);
    // The same about the middle of the client area, as the zoom keys do.
    bool ZoomAtCentre(int steps);
    // The largest mode of the mode's family and scale at which the whole map fits the client
    // area, from its top-left corner.
    void FitToWindow();
    // 100 % in the current mode, about the middle of the client area.
    void NormalSize();
    // The client area's size in units were neither scroll bar shown.
    QSize GetRoomWithoutBars() const;
    // The device pixels across one of the window's units: 1 on a screen of one device pixel to a
    // pixel, 2 at 1.5 and 2.
    int GetDevicePixelsPerUnit() const;
    // The client area in the window's units, which the scroll bars' pages are.
    QSize GetClientUnits() const;
    // How far an arrow key scrolls: one cell of the mode's pitch at the scale, at least
    // kMinimumKeyStep.
    int GetKeyStep(Qt::Orientation orientation) const;
    static constexpr int kMinimumKeyStep = 16;

    // Scrolls so that the middle of the cell is in the middle of the client area, as far as the
    // bars allow; false, and nothing happens, for a cell the map does not have.
    bool ShowCell(int column, int row);
    // Scrolls so that the picture's point (x, y), in continuous coordinates of the mode's own
    // pixels, is in the middle of the client area, as far as the bars allow.
    void CentreOn(double x, double y);
    // The part of the picture the client area shows, in continuous coordinates of the mode's own
    // pixels.
    QRectF GetShownPart() const;
    // The client rectangle the cell's pixels take, at the scroll position and the scale; empty in
    // "None" and for a cell the map does not have.
    QRect CellRectOnScreen(int column, int row) const;
    // Outlines the cell for a moment, so that the eye finds it; on the screen only.
    void MarkCell(int column, int row);
    std::optional<CellPosition> GetMarkedCell() const { return m_overlay.flashed; }
    static constexpr int kMarkMilliseconds = 1500;

    // Marks every cell whose value lies in the range, on the screen only; none ends the marking.
    void SetMarkedValues(std::optional<ValueRange> range);
    std::optional<ValueRange> GetMarkedValues() const { return m_overlay.markedValues; }
    // Lines between the cells, or their outlines, on the screen only, wherever a cell is at least
    // CMapOverlay::kMinimumOutlinedCell screen pixels across.
    void SetGridShown(bool shown);
    bool IsGridShown() const { return m_overlay.gridShown; }
    // The keyboard's cell cursor: while it is on, the arrows move it a cell at a time, the
    // window scrolls to keep it in view, and the pointer pane names its cell. It starts on the
    // cell in the middle of the client area, or the nearest cell of the map.
    void SetCellCursorShown(bool shown);
    bool IsCellCursorShown() const { return m_overlay.cursor.has_value(); }
    std::optional<CellPosition> GetCellCursor() const { return m_overlay.cursor; }
    // Moves the cursor to the cell, clamped to the map, and scrolls it into view.
    void MoveCellCursorTo(int column, int row);

signals:
    // The pointer moved, the map scrolled under it, or it left: the pane's new text.
    void PointerTextChanged(const QString& text);
    // After every change of the view mode or the scale.
    void ZoomChanged();
    // The picture is another: a new grid, mode or palette.
    void PictureChanged();
    // The client area shows another part of the picture: it scrolled, or its size changed.
    void ShownPartChanged();
    // A message for the status bar: part of the picture could not be drawn.
    void StatusMessage(const QString& text);
    // Esc ended the marking of values in the window.
    void MarkingEnded();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void scrollContentsBy(int, int) override {}

private:
    // The scroll bars' notifications: the client area has its new size once both bars settled on
    // it; a scroll code came, whether or not the position moved.
    void OnClientSized();
    void OnScrolled();
    void Invalidate();
    // Copies the tiles that meet the rectangle of the client area to the painter; background
    // where the picture ends or a tile is missing.
    void PaintTiles(QPainter& painter, const QRect& client, int u, int v);
    CMapOverlay::View GetOverlayView() const;
    // Scrolls as little as it takes to show the whole of the cell, as far as the bars allow.
    void ScrollIntoView(const CellPosition& cell);
    // The arrows move the cursor a cell at a time; false for any other key.
    bool MoveCellCursorByKey(int key);
    // The pane's text for a cell, and for the cursor's cell to assistive technology.
    QString CellText(const CellPosition& cell) const;
    // Ctrl+wheel: whole notches become zoom steps about the pointer.
    void WheelZoom(QWheelEvent* event);
    // The scaled picture's size, which the scroll bars work over.
    SurfaceSize GetShownSize() const;
    // The scroll position that puts the picture pixel (x, y), in continuous coordinates, at the
    // client point, in units.
    QPoint ScrollPlacing(double x, double y, const QPoint& at) const;
    // Client coordinates of the widget in units, and back.
    int ToUnits(double pixels) const;
    QPoint ToUnits(const QPointF& point) const;
    QRect ToUnits(const QRect& rect) const;
    QRect FromUnits(const QRect& rect) const;
    // The cell's pixels on the client area, in units.
    QRect CellRectInUnits(int column, int row) const;
    // Zoom and SetScale about an anchor in units.
    bool ZoomAbout(int steps, const QPoint& anchor);
    void SetScaleAbout(const CDisplayScale& scale, const QPoint& anchor);
    // The middle of the client area, in units.
    QPoint ClientMiddle() const;
    void ScrollTo(const QPoint& position);
    // The tiles of the last picture or scale go; the scroll bars take the new size, from 0.
    void DropTiles();
    // Panning: the map follows the pointer while the middle button, or the left one with Space,
    // is held.
    bool IsPanButton(const QMouseEvent* event) const;
    void EndPan();
    // Works the pane's text out again from the last pointer position and the scroll position.
    void UpdatePointer();
    // The accessible description is the header text of the map shown.
    void UpdateAccessibleDescription();

    CMapRenderer m_renderer;
    CDisplayScale m_scale;
    CPictureTiles m_tiles;
    bool m_dirty = true;
    bool m_drawFailed = false; // said once on the status bar, until a paint succeeds
    // Before the bars, whose notifications read them.
    std::optional<QPoint> m_pointer; // in client units, while over the map
    QPointF m_pointerGlobal;         // on the screen, at the last move
    QString m_pointerText;
    int m_zoomWheel = 0; // wheel angle not yet turned into whole zoom steps
    CMapOverlay m_overlay;
    QTimer m_markTimer;
    bool m_spaceHeld = false;
    std::optional<QPoint> m_panFrom; // the pointer where the pan last moved the map, in units
    CWindowScrollBars m_scrollBars;
};
