#include "MapWnd.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>
#include <new>

CMapWnd::CMapWnd(QWidget* parent, std::unique_ptr<CMemCanvas> mapSurface)
    : QAbstractScrollArea(parent), m_renderer(std::move(mapSurface))
{
    // Every paint covers the whole client area with the screen surface: nothing erases first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto route = [this](CScrollBarModel& model, QScrollBar* bar) {
        connect(bar, &QAbstractSlider::actionTriggered, this, [this, &model, bar](int action) {
            switch (action) {
            case QAbstractSlider::SliderSingleStepSub:
                return OnScroll(model, bar, SB_LINEUP, 0);
            case QAbstractSlider::SliderSingleStepAdd:
                return OnScroll(model, bar, SB_LINEDOWN, 0);
            case QAbstractSlider::SliderPageStepSub:
                return OnScroll(model, bar, SB_PAGEUP, 0);
            case QAbstractSlider::SliderPageStepAdd:
                return OnScroll(model, bar, SB_PAGEDOWN, 0);
            case QAbstractSlider::SliderToMinimum:
                return OnScroll(model, bar, SB_TOP, 0);
            case QAbstractSlider::SliderToMaximum:
                return OnScroll(model, bar, SB_BOTTOM, 0);
            case QAbstractSlider::SliderMove:
                return OnScroll(model, bar, SB_THUMBTRACK, bar->sliderPosition());
            }
        });
        connect(bar, &QAbstractSlider::sliderReleased, this,
                [this, &model, bar] { OnScroll(model, bar, SB_THUMBPOSITION, 0); });
        // Whatever else moves the bar (its context menu's "Scroll here", say) is a thumb
        // dropped at the new value.
        connect(bar, &QAbstractSlider::valueChanged, this, [this, &model, bar](int value) {
            if (value != model.GetPos()) {
                OnScroll(model, bar, SB_THUMBTRACK, value);
                OnScroll(model, bar, SB_THUMBPOSITION, 0);
            }
        });
    };
    route(m_horizontal, horizontalScrollBar());
    route(m_vertical, verticalScrollBar());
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
    m_dirty = true;
    Invalidate();
}

void CMapWnd::SetPaletteColor(std::uint32_t index, COLORREF colour, bool redraw)
{
    m_renderer.SetPaletteColor(index, colour);
    if (redraw) {
        m_dirty = true;
        RenderMap();
        Invalidate();
    }
}

void CMapWnd::LoadColors(const std::string& path)
{
    if (!m_renderer.LoadColors(path)) {
        return;
    }
    m_dirty = true;
    RenderMap();
    Invalidate();
}

void CMapWnd::SaveColors(const std::string& path)
{
    m_renderer.SaveColors(path);
}

void CMapWnd::RenderMap()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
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
    QApplication::restoreOverrideCursor();
}

void CMapWnd::UpdateScrollRanges()
{
    const SurfaceSize size = m_renderer.GetMapSurfaceSize();
    m_horizontal.SetRange(0, size.width);
    SyncBar(m_horizontal, horizontalScrollBar(), true);
    m_vertical.SetRange(0, size.height);
    SyncBar(m_vertical, verticalScrollBar(), false);
    m_horizontal.SetPos(0);
    SyncBar(m_horizontal, horizontalScrollBar(), true);
    m_vertical.SetPos(0);
    SyncBar(m_vertical, verticalScrollBar(), false);
}

void CMapWnd::SyncBar(const CScrollBarModel& model, QScrollBar* bar, bool horizontal)
{
    {
        const QSignalBlocker quiet(bar);
        bar->setRange(model.GetMin(), model.GetMaxPos());
        bar->setPageStep(std::max(1, model.GetPage()));
        bar->setSingleStep(1);
        bar->setValue(model.GetPos());
    }
    const Qt::ScrollBarPolicy policy =
        model.IsVisible() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    if (horizontal && horizontalScrollBarPolicy() != policy) {
        setHorizontalScrollBarPolicy(policy); // resizes the client area: OnSize runs nested
    } else if (!horizontal && verticalScrollBarPolicy() != policy) {
        setVerticalScrollBarPolicy(policy);
    }
}

void CMapWnd::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    OnSize(viewport()->width(), viewport()->height());
}

void CMapWnd::OnSize(int cx, int cy)
{
    // Showing or hiding a bar reports the new client size at once, in a nested call that then
    // does all the work with the right size.
    const int generation = ++m_sizeGeneration;
    m_horizontal.SetPage(cx);
    SyncBar(m_horizontal, horizontalScrollBar(), true);
    if (generation != m_sizeGeneration) {
        return;
    }
    m_vertical.SetPage(cy);
    SyncBar(m_vertical, verticalScrollBar(), false);
    if (generation != m_sizeGeneration) {
        return;
    }
    m_screen.Resize(cx, cy);
    m_dirty = true;
    // While the window is not yet shown, a bar that appears or goes resizes the client area
    // without a notification: catch up with the size it has now. Two rounds settle both bars.
    const QSize client = viewport()->size();
    if (client != QSize(cx, cy) && m_catchUpDepth < 2) {
        ++m_catchUpDepth;
        OnSize(client.width(), client.height());
        --m_catchUpDepth;
    }
}

void CMapWnd::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // Bars changed while the window was hidden are not laid out yet; this lays them out (the
    // margins stay 0) and the client size follows.
    setViewportMargins(0, 0, 0, 0);
    OnSize(viewport()->width(), viewport()->height());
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
        const int u = m_horizontal.GetPos(), v = m_vertical.GetPos();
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

void CMapWnd::OnHScroll(int code, int trackPosition)
{
    OnScroll(m_horizontal, horizontalScrollBar(), code, trackPosition);
}

void CMapWnd::OnVScroll(int code, int trackPosition)
{
    OnScroll(m_vertical, verticalScrollBar(), code, trackPosition);
}

void CMapWnd::OnScroll(CScrollBarModel& model, QScrollBar* bar, int code, int trackPosition)
{
    const long long position = model.GetPos();
    long long next = position;
    switch (code) {
    case SB_LINEUP:
        next = position - 1;
        break;
    case SB_LINEDOWN:
        next = position + 1;
        break;
    case SB_PAGEUP:
        next = position - model.GetPage();
        break;
    case SB_PAGEDOWN:
        next = position + model.GetPage();
        break;
    case SB_THUMBTRACK:
        next = trackPosition;
        break;
    case SB_TOP:
        next = model.GetMin();
        break;
    case SB_BOTTOM:
        next = model.GetMax();
        break;
    default: // SB_THUMBPOSITION, SB_ENDSCROLL: the position stays, the window repaints
        break;
    }
    ScrollTo(model, bar, next);
}

void CMapWnd::ScrollTo(CScrollBarModel& model, QScrollBar* bar, long long position)
{
    position = std::clamp<long long>(position, model.GetMin(), model.GetMax());
    model.SetPos(static_cast<int>(position)); // the bar itself keeps it below max - page + 1
    const QSignalBlocker quiet(bar);
    bar->setSliderPosition(model.GetPos());
    m_dirty = true;
    Invalidate();
}

void CMapWnd::wheelEvent(QWheelEvent* event)
{
    // Vertical by default, horizontal with Shift; a notch is kWheelStep pixels.
    const QPoint delta = event->angleDelta();
    const bool sideways = (event->modifiers() & Qt::ShiftModifier) || delta.y() == 0;
    const int amount = delta.y() != 0 ? delta.y() : delta.x();
    const long long pixels = -static_cast<long long>(amount) * kWheelStep / 120;
    CScrollBarModel& model = sideways ? m_horizontal : m_vertical;
    ScrollTo(model, sideways ? horizontalScrollBar() : verticalScrollBar(),
             model.GetPos() + pixels);
    event->accept();
}

void CMapWnd::Invalidate()
{
    viewport()->update();
}
