/*
 * Draws the whole map as a small picture, outlines the part the map window shows, and moves that
 * window where the left button presses or drags. Changes in the followed window or in the panel's
 * size only mark the cached picture stale or ask for a repaint; the next paint rebuilds it. The
 * rebuild sets the scale along with the picture, and the outline and the mouse handling convert
 * through that scale, so both do nothing while there is no picture.
 */
#include "OverviewPanel.h"

#include "FollowMapWindow.h"
#include "render/BandRuns.h"
#include "render/ScaledPicture.h"
#include "ui/MapWnd.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <new>

namespace {

// The scale at which a picture fits the room: magnified by whole factors while it fits twice
// over, else reduced as much as it must be.
CDisplayScale ScaleToFit(const SurfaceSize& picture, const QSize& room)
{
    // Keeps zero out of the divisions below.
    if (picture.width <= 0 || picture.height <= 0 || room.isEmpty()) {
        return CDisplayScale();
    }
    if (picture.width <= room.width() && picture.height <= room.height()) {
        // The smaller quotient decides: 100 x 50 in a room of 240 x 180 gives min(2, 3), so twice
        // the size.
        return CDisplayScale::Magnified(
            std::min(room.width() / picture.width, room.height() / picture.height));
    }
    // Rounded up, so that the tighter side still fits: 1000 x 600 in 240 x 180 needs 4.17, so it
    // is reduced by 5.
    const double reduce = std::max(static_cast<double>(picture.width) / room.width(),
                                   static_cast<double>(picture.height) / room.height());
    return CDisplayScale::Reduced(static_cast<int>(std::ceil(reduce)));
}

} // namespace

COverviewPanel::COverviewPanel(QWidget* parent) : QWidget(parent)
{
    setAccessibleName(tr("Overview"));
    setMinimumSize(64, 48);
    // Qt then erases nothing beforehand, so paintEvent must fill the whole panel itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QSize COverviewPanel::sizeHint() const
{
    return QSize(240, 180);
}

void COverviewPanel::SetMapWindow(CMapWnd* map)
{
    if (!FollowMapWindow(*this, m_map, map)) {
        return;
    }
    if (m_map) {
        connect(m_map, &CMapWnd::PictureChanged, this, [this] {
            m_stale = true;
            update();
        });
        // Scrolling and zooming move only the outline, so the cached picture is kept.
        connect(m_map, &CMapWnd::ShownPartChanged, this, [this] { update(); });
        connect(m_map, &CMapWnd::ZoomChanged, this, [this] { update(); });
    }
    m_stale = true;
    update();
}

void COverviewPanel::Rebuild()
{
    // Cleared before anything can fail, so a failed rebuild is not tried again at every paint but
    // waits for the next change.
    m_stale = false;
    m_picture = QImage();
    if (!m_map || !m_map->GetRenderer().GetGrid() || !m_map->GetRenderer().GetGeometry()) {
        return;
    }
    const CMapRenderer& renderer = m_map->GetRenderer();
    m_scale = ScaleToFit(renderer.GetMapSurfaceSize(), size());
    const SurfaceSize shown = ScaledPictureSize(renderer, m_scale);
    const int width = std::min(shown.width, this->width());
    const int height = std::min(shown.height, this->height());
    if (width <= 0 || height <= 0) {
        return;
    }
    QImage picture(width, height, QImage::Format_RGB32);
    if (picture.isNull()) {
        return; // no memory for it: the panel shows the background
    }
    auto* pixels = reinterpret_cast<Pixel*>(picture.bits());
    // In pixels rather than bytes, as it is added to a Pixel pointer.
    const std::ptrdiff_t stride = picture.bytesPerLine() / static_cast<qsizetype>(sizeof(Pixel));
    try {
        PaintInRuns(renderer.GetWorkerPool(), height, 0, [&](int top, int bottom) {
            // Each run has its own scratch and draws only its own rows, so runs share no output.
            ScaleScratch scratch;
            DrawScaledRegion(renderer, m_scale, {0, top, width, bottom}, pixels + top * stride,
                             stride, scratch);
        });
    } catch (const std::bad_alloc&) {
        // The half-drawn picture is dropped and m_picture stays null.
        return;
    }
    m_picture = std::move(picture);
}

QRect COverviewPanel::GetShownOutline() const
{
    if (!m_map || m_picture.isNull()) {
        return QRect();
    }
    const QRectF part = m_map->GetShownPart();
    const double left = m_scale.ToScreen(part.left()), top = m_scale.ToScreen(part.top());
    const double right = m_scale.ToScreen(part.right()), bottom = m_scale.ToScreen(part.bottom());
    // Rounded outwards, with inclusive corners: edges at 10.2 and 50.4 give pixels 10 to 50.
    const QRect outline(
        QPoint(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top))),
        QPoint(static_cast<int>(std::ceil(right)) - 1, static_cast<int>(std::ceil(bottom)) - 1));
    return outline & QRect(QPoint(0, 0), m_picture.size());
}

void COverviewPanel::paintEvent(QPaintEvent*)
{
    // Several changes between two paints cost one rebuild.
    if (m_stale) {
        Rebuild();
    }
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    if (m_picture.isNull()) {
        return;
    }
    painter.drawImage(0, 0, m_picture);
    const QRect outline = GetShownOutline();
    if (!outline.isEmpty()) {
        // Black around white, so that it shows on any colour.
        painter.setBrush(Qt::NoBrush);
        painter.setPen(QPen(Qt::black, 3));
        painter.drawRect(outline);
        painter.setPen(QPen(Qt::white, 1));
        painter.drawRect(outline);
    }
}

void COverviewPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_stale = true;
}

void COverviewPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        MoveMapTo(event->position().toPoint());
        event->accept();
    }
}

void COverviewPanel::mouseMoveEvent(QMouseEvent* event)
{
    // A move event names no single button, so the held ones are tested.
    if (event->buttons() & Qt::LeftButton) {
        MoveMapTo(event->position().toPoint());
        event->accept();
    }
}

void COverviewPanel::MoveMapTo(const QPoint& at)
{
    if (!m_map || m_picture.isNull()) {
        return;
    }
    // The half aims at the middle of the pixel: reduced by 5, pixel 10 centres the map on 52.5.
    m_map->CentreOn(m_scale.ToPicture(at.x() + 0.5), m_scale.ToPicture(at.y() + 0.5));
}
