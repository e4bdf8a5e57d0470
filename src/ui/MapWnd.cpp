/*
 * Shows a map by copying cached tiles to the viewport and drawing the overlay on top. Changes of
 * grid, mode or colours go through RenderMap, which drops the tiles, resets the scroll ranges and
 * announces the new picture; the next paint prepares the tiles it needs. Scrolling and resizing go
 * through m_scrollBars, which calls back OnScrolled and OnClientSized. Scroll positions, tiles and
 * overlay are all measured in units, so widget coordinates are converted on the way in and out.
 */
#include "MapWnd.h"

#include "render/MemCanvas.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

CMapWnd::CMapWnd(QWidget* parent, CPictureTiles::TileFactory tileFactory)
    : QAbstractScrollArea(parent), m_tiles(std::move(tileFactory)),
      m_scrollBars(
          *this, [this](int, int) { OnClientSized(); }, [this] { OnScrolled(); },
          [this](int pixels) { return ToUnits(static_cast<double>(pixels)); })
{
    // Every paint covers the whole client area with tiles and background: nothing erases first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // The pointer pane follows the pointer without a button held.
    viewport()->setMouseTracking(true);
    m_markTimer.setSingleShot(true);
    m_markTimer.setInterval(kMarkMilliseconds);
    connect(&m_markTimer, &QTimer::timeout, this, [this] {
        m_overlay.flashed.reset();
        Invalidate();
    });
}

void CMapWnd::OnClientSized()
{
    // Requests no repaint, unlike OnScrolled, because Qt repaints a viewport whose size changed.
    m_dirty = true;
    UpdatePointer();
    emit ShownPartChanged();
}

void CMapWnd::OnScrolled()
{
    m_dirty = true;
    Invalidate();
    UpdatePointer();
    emit ShownPartChanged();
}

void CMapWnd::AttachMap(const CMapGrid* grid)
{
    m_renderer.AttachGrid(grid);
    RenderMap();
    Invalidate();
}

void CMapWnd::SetViewMode(int mode)
{
    // Returning early also keeps the tiles and the scroll position, which RenderMap would discard.
    if (!IsViewMode(mode) || mode == m_renderer.GetViewMode()) {
        return;
    }
    m_renderer.SetViewMode(mode);
    RenderMap();
    Invalidate();
    emit ZoomChanged();
}

void CMapWnd::SetPaletteColor(std::uint32_t index, COLORREF colour, bool redraw)
{
    m_renderer.SetPaletteColor(index, colour);
    // Without redraw the tiles keep the old colour until something calls RenderMap, so a caller
    // changing several entries can pass true on the last one alone.
    if (redraw) {
        RenderMap();
        Invalidate();
    }
}

void CMapWnd::LoadColors(const std::string& path)
{
    if (!m_renderer.LoadColors(path)) {
        return;
    }
    RenderMap();
    Invalidate();
}

void CMapWnd::SaveColors(const std::string& path)
{
    m_renderer.SaveColors(path);
}

void CMapWnd::RenderMap()
{
    // The tiles and scroll ranges are renewed before the signal, so its receivers already find the
    // new picture's size and positions.
    DropTiles();
    UpdateAccessibleDescription();
    emit PictureChanged();
}

void CMapWnd::DropTiles()
{
    // The tiles in view are drawn by the next paint.
    m_tiles.Clear();
    UpdateScrollRanges();
    m_dirty = true;
    UpdatePointer();
}

void CMapWnd::RenderMapKeepingScroll()
{
    // Read before RenderMap, which sets both positions to 0.
    const int u = GetHorizontalModel().GetPos(), v = GetVerticalModel().GetPos();
    RenderMap();
    // Back where it was, as a dragged thumb would put it: clamped to the new surface.
    OnHScroll(ScrollCode::ThumbTrack, u);
    OnVScroll(ScrollCode::ThumbTrack, v);
    Invalidate();
}

void CMapWnd::UpdateScrollRanges()
{
    const SurfaceSize size = GetShownSize();
    m_scrollBars.SetRanges(size.width, size.height);
}

SurfaceSize CMapWnd::GetShownSize() const
{
    const SurfaceSize picture = m_renderer.GetMapSurfaceSize();
    return {m_scale.ToScreen(picture.width), m_scale.ToScreen(picture.height)};
}

int CMapWnd::GetDevicePixelsPerUnit() const
{
    // A ratio of 1.25 gives 1 and 2.5 gives 3; the lower limit of 1 keeps the divisions by this
    // number valid.
    return std::max(1, static_cast<int>(std::lround(viewport()->devicePixelRatioF())));
}

int CMapWnd::ToUnits(double pixels) const
{
    // Whole device pixels, then whole units of them.
    return static_cast<int>(std::floor(std::floor(pixels * viewport()->devicePixelRatioF() + 1e-9) /
                                       GetDevicePixelsPerUnit()));
}

QPoint CMapWnd::ToUnits(const QPointF& point) const
{
    return QPoint(ToUnits(point.x()), ToUnits(point.y()));
}

QRect CMapWnd::ToUnits(const QRect& rect) const
{
    // Every unit that any of the rectangle's pixels touches.
    const double ratio = viewport()->devicePixelRatioF() / GetDevicePixelsPerUnit();
    return QRect(
        QPoint(ToUnits(static_cast<double>(rect.left())), ToUnits(static_cast<double>(rect.top()))),
        QPoint(static_cast<int>(std::ceil((rect.right() + 1) * ratio - 1e-9)) - 1,
               static_cast<int>(std::ceil((rect.bottom() + 1) * ratio - 1e-9)) - 1));
}

QRect CMapWnd::FromUnits(const QRect& rect) const
{
    // Rounds outwards, so the result contains the whole of each unit: at a ratio of 1.5 unit 1
    // spans 1.33 to 2.67 and gives pixels 1 to 2.
    const double ratio = GetDevicePixelsPerUnit() / viewport()->devicePixelRatioF();
    const QPoint topLeft(static_cast<int>(std::floor(rect.left() * ratio)),
                         static_cast<int>(std::floor(rect.top() * ratio)));
    const QPoint end(static_cast<int>(std::ceil((rect.right() + 1) * ratio)),
                     static_cast<int>(std::ceil((rect.bottom() + 1) * ratio)));
    return QRect(topLeft, end - QPoint(1, 1));
}

QSize CMapWnd::GetClientUnits() const
{
    // A unit that fits only in part is left out: 101 pixels at 1.5 are 151 device pixels and 75
    // units. paintEvent fills the remainder.
    return QSize(ToUnits(static_cast<double>(viewport()->width())),
                 ToUnits(static_cast<double>(viewport()->height())));
}

QPoint CMapWnd::ClientMiddle() const
{
    const QSize client = GetClientUnits();
    return QPoint(client.width() / 2, client.height() / 2);
}

void CMapWnd::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_scrollBars.OnSize(GetClientUnits().width(), GetClientUnits().height());
}

void CMapWnd::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // Bars changed while the window was hidden are not laid out yet; this lays them out (the
    // margins stay 0) and the client size follows.
    setViewportMargins(0, 0, 0, 0);
    m_scrollBars.OnSize(GetClientUnits().width(), GetClientUnits().height());
    ReadPointer();
}

void CMapWnd::paintEvent(QPaintEvent* event)
{
    if (!m_renderer.GetGrid()) {
        return;
    }
    const int u = GetHorizontalModel().GetPos(), v = GetVerticalModel().GetPos();
    const QRect units = QRect(QPoint(), GetClientUnits());
    const QRect client = ToUnits(event->rect()) & units;
    // Prepare gets the area in coordinates of the scaled picture, with exclusive ends: client
    // units 0 to 299 at scroll position 100 become 100 to 400.
    const bool complete = m_tiles.Prepare(
        m_renderer, m_scale,
        {client.left() + u, client.top() + v, client.right() + 1 + u, client.bottom() + 1 + v});
    QPainter painter(viewport());
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    // From here on in units: each a square of whole device pixels.
    const double scale = GetDevicePixelsPerUnit() / viewport()->devicePixelRatioF();
    painter.scale(scale, scale);
    // The device pixels past the last whole unit at the right and the bottom.
    const QColor background(QRgb(ToPixel(kBackgroundColor)));
    // Includes the partly covered units that GetClientUnits leaves out: for 101 pixels at 1.5 it
    // ends at unit 75, while the whole units end at 74. At a ratio of 1 both rectangles below are
    // empty.
    const QRect touched = ToUnits(viewport()->rect());
    painter.fillRect(QRect(QPoint(units.width(), 0), touched.bottomRight()), background);
    painter.fillRect(QRect(QPoint(0, units.height()), touched.bottomRight()), background);
    PaintTiles(painter, client, u, v);
    // Drawn on the viewport after the tiles, so marks can change without any tile being drawn
    // again.
    m_overlay.Paint(painter, GetOverlayView(), client);
    m_dirty = false;
    // Reported only on the first incomplete paint of a run; a complete one allows the message
    // again.
    if (!complete && !m_drawFailed) {
        emit StatusMessage(tr("There is not enough memory to draw all of the map; the rest shows "
                              "the background."));
    }
    m_drawFailed = !complete;
}

void CMapWnd::PaintTiles(QPainter& painter, const QRect& client, int u, int v)
{
    const QColor background(QRgb(ToPixel(kBackgroundColor)));
    const SurfaceSize picture = GetShownSize();
    // The picture's part of the client area; beyond it, the background.
    const QRect shown = client & QRect(-u, -v, picture.width, picture.height);
    // Starts as the whole client area and loses each tile drawn. What remains, beyond the picture
    // or where a tile is missing, is filled with background, as an opaque viewport needs every
    // pixel painted.
    QRegion uncovered(client);
    if (!shown.isEmpty()) {
        constexpr int kTile = CPictureTiles::kTileSize;
        // shown begins no further left than -u, so the sum is at least 0 and the division rounds
        // down to the right tile.
        const int firstColumn = (shown.left() + u) / kTile,
                  lastColumn = (shown.right() + u) / kTile;
        const int firstRow = (shown.top() + v) / kTile, lastRow = (shown.bottom() + v) / kTile;
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                const CMemCanvas* tile = m_tiles.Find(column, row);
                if (!tile) {
                    continue;
                }
                const QRect area = QRect(column * kTile - u, row * kTile - v, tile->GetWidth(),
                                         tile->GetHeight()) &
                                   shown;
                // The image uses the tile's pixels without copying them, so the tile has to stay
                // in place until drawImage returns. QImage takes the row length in bytes, hence
                // the factor.
                const QImage image(reinterpret_cast<const uchar*>(tile->GetPixels()),
                                   tile->GetWidth(), tile->GetHeight(),
                                   static_cast<qsizetype>(tile->GetStride()) * sizeof(Pixel),
                                   QImage::Format_RGB32);
                painter.drawImage(area.topLeft(), image,
                                  area.translated(u - column * kTile, v - row * kTile));
                uncovered -= area;
            }
        }
    }
    for (const QRect& rect : uncovered) {
        painter.fillRect(rect, background);
    }
}

void CMapWnd::MarkCell(int column, int row)
{
    m_overlay.flashed = CellPosition{column, row};
    // Starting a running timer restarts it, so a cell marked during another's time gets the full
    // interval.
    m_markTimer.start();
    Invalidate();
}

CMapOverlay::View CMapWnd::GetOverlayView() const
{
    return {m_renderer, m_scale,
            QPoint(GetHorizontalModel().GetPos(), GetVerticalModel().GetPos())};
}

void CMapWnd::SetMarkedValues(std::optional<ValueRange> range)
{
    // An unchanged range causes no repaint, and a changed one keeps the tiles, since marks belong
    // to the overlay.
    if (range != m_overlay.markedValues) {
        m_overlay.markedValues = range;
        Invalidate();
    }
}

void CMapWnd::SetGridShown(bool shown)
{
    if (shown != m_overlay.gridShown) {
        m_overlay.gridShown = shown;
        Invalidate();
    }
}

void CMapWnd::OnHScroll(ScrollCode code, int trackPosition)
{
    m_scrollBars.OnScroll(Qt::Horizontal, code, trackPosition);
}

void CMapWnd::OnVScroll(ScrollCode code, int trackPosition)
{
    m_scrollBars.OnScroll(Qt::Vertical, code, trackPosition);
}

void CMapWnd::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        return WheelZoom(event);
    }
    // Vertical by default, horizontal with Shift; a notch is kWheelStep pixels.
    const QPoint delta = event->angleDelta();
    // A wheel that reports only sideways movement scrolls horizontally without Shift too.
    const bool sideways = (event->modifiers() & Qt::ShiftModifier) || delta.y() == 0;
    const int amount = delta.y() != 0 ? delta.y() : delta.x();
    // A notch is an angle of 120: +120 moves the position by -48, towards the start, and a finer
    // step of 30 by -12. Multiplying before dividing keeps such fractions of a notch.
    m_scrollBars.ScrollBy(sideways ? Qt::Horizontal : Qt::Vertical,
                          -static_cast<long long>(amount) * kWheelStep / 120);
    event->accept();
}

void CMapWnd::Invalidate()
{
    // update only schedules the paint, so several calls within one handler normally end in a
    // single paintEvent.
    viewport()->update();
}
