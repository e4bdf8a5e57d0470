#include "MapWnd.h"

#include "ui/BusyCursor.h"

#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include <algorithm>
#include <new>

CMapWnd::CMapWnd(QWidget* parent, std::unique_ptr<CMemCanvas> mapSurface)
    : QAbstractScrollArea(parent), m_renderer(std::move(mapSurface)),
      m_scrollBars(
          *this,
          [this](int cx, int cy) {
              m_screen.Resize(cx, cy);
              m_dirty = true;
              UpdatePointer();
          },
          [this] {
              m_dirty = true;
              Invalidate();
              UpdatePointer();
          })
{
    // Every paint covers the whole client area with the screen surface: nothing erases first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    // The pointer pane follows the pointer without a button held.
    viewport()->setMouseTracking(true);
    m_screen.Init(viewport()->width(), viewport()->height());
}

void CMapWnd::AttachMap(const CMapGrid* grid)
{
    m_renderer.AttachGrid(grid);
    RenderMap();
    Invalidate();
}

void CMapWnd::SetViewMode(int mode)
{
    if (!IsViewMode(mode) || mode == m_renderer.GetViewMode()) {
        return;
    }
    m_renderer.SetViewMode(mode);
    RenderMap();
    Invalidate();
    emit ViewModeChanged(mode);
}

void CMapWnd::SetPaletteColor(std::uint32_t index, COLORREF colour, bool redraw)
{
    m_renderer.SetPaletteColor(index, colour);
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
    const BusyCursor busy;
    try {
        m_renderer.RenderMap();
    } catch (const std::bad_alloc&) {
        // Scratch memory of the render could not be had: the window shows the background, as for
        // a map surface it cannot have, and goes on.
        CMemCanvas& map = m_renderer.GetMapSurface();
        map.GetMemDC()->FillSolidRect(0, 0, map.GetWidth(), map.GetHeight(), kBackgroundColor);
    }
    UpdateScrollRanges();
    m_dirty = true;
    UpdatePointer();
    UpdateAccessibleDescription();
}

void CMapWnd::RenderMapKeepingScroll()
{
    const int u = GetHorizontalModel().GetPos(), v = GetVerticalModel().GetPos();
    RenderMap();
    // Back where it was, as a dragged thumb would put it: clamped to the new surface.
    OnHScroll(ScrollCode::ThumbTrack, u);
    OnVScroll(ScrollCode::ThumbTrack, v);
    Invalidate();
}

void CMapWnd::UpdateScrollRanges()
{
    const SurfaceSize size = m_renderer.GetMapSurfaceSize();
    m_scrollBars.SetRanges(size.width, size.height);
}

void CMapWnd::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    m_scrollBars.OnSize(viewport()->width(), viewport()->height());
}

void CMapWnd::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // Bars changed while the window was hidden are not laid out yet; this lays them out (the
    // margins stay 0) and the client size follows.
    setViewportMargins(0, 0, 0, 0);
    m_scrollBars.OnSize(viewport()->width(), viewport()->height());
}

void CMapWnd::paintEvent(QPaintEvent*)
{
    if (!m_renderer.GetGrid()) {
        return;
    }
    if (m_dirty) {
        const CMemCanvas& map = m_renderer.GetMapSurface();
        CDC* dc = m_screen.GetMemDC();
        const int width = m_screen.GetWidth(), height = m_screen.GetHeight();
        const int u = GetHorizontalModel().GetPos(), v = GetVerticalModel().GetPos();
        // The copy covers what the map surface holds at the scroll position; the background
        // fills only the rest, which is the same picture as filling everything first.
        // A map surface whose store could not be had holds no pixels: all background then.
        const CDC* source = map.GetMemDC();
        const int covered = std::clamp(std::min(width, source->GetWidth() - u), 0, width);
        const int coveredDown = std::clamp(std::min(height, source->GetHeight() - v), 0, height);
        dc->FillSolidRect(covered, 0, width - covered, height, kBackgroundColor);
        dc->FillSolidRect(0, coveredDown, covered, height - coveredDown, kBackgroundColor);
        dc->BitBlt(0, 0, covered, coveredDown, source, u, v, SRCCOPY);
    }
    if (m_screen.HasPixels()) {
        const QImage frame(reinterpret_cast<const uchar*>(m_screen.GetPixels()),
                           m_screen.GetWidth(), m_screen.GetHeight(),
                           static_cast<qsizetype>(m_screen.GetStride()) * sizeof(Pixel),
                           QImage::Format_RGB32);
        QPainter painter(viewport());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, frame);
    }
    m_dirty = false;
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
    const bool sideways = (event->modifiers() & Qt::ShiftModifier) || delta.y() == 0;
    const int amount = delta.y() != 0 ? delta.y() : delta.x();
    m_scrollBars.ScrollBy(sideways ? Qt::Horizontal : Qt::Vertical,
                          -static_cast<long long>(amount) * kWheelStep / 120);
    event->accept();
}

void CMapWnd::Invalidate()
{
    viewport()->update();
}
