// The map window's keys, zoom steps and scales; all of them move through the window's scroll
// handling, which clamps.

#include "MapWnd.h"

#include "map/MapGrid.h"
#include "render/CellGeometry.h"
#include "render/ZoomSteps.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int kWheelNotch = 120; // angle of one notch of the wheel, in eighths of a degree

} // namespace

int CMapWnd::GetKeyStep(Qt::Orientation orientation) const
{
    const CCellGeometry* geometry = m_renderer.GetGeometry();
    const int pitch = !geometry                       ? 0
                      : orientation == Qt::Horizontal ? geometry->GetPitchX()
                                                      : geometry->GetPitchY();
    return std::max(kMinimumKeyStep, m_scale.ToScreen(pitch));
}

void CMapWnd::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    if (m_overlay.cursor && MoveCellCursorByKey(event->key())) {
        event->accept();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // The first press puts the cell cursor on the map.
        SetCellCursorShown(true);
        break;
    case Qt::Key_Escape:
        // Ends the marking first, then the cursor.
        if (m_overlay.markedValues) {
            SetMarkedValues(std::nullopt);
            emit MarkingEnded();
        } else if (m_overlay.cursor) {
            SetCellCursorShown(false);
        } else {
            QFrame::keyPressEvent(event);
            return;
        }
        break;
    case Qt::Key_Left:
        m_scrollBars.ScrollBy(Qt::Horizontal, -GetKeyStep(Qt::Horizontal));
        break;
    case Qt::Key_Right:
        m_scrollBars.ScrollBy(Qt::Horizontal, GetKeyStep(Qt::Horizontal));
        break;
    case Qt::Key_Up:
        m_scrollBars.ScrollBy(Qt::Vertical, -GetKeyStep(Qt::Vertical));
        break;
    case Qt::Key_Down:
        m_scrollBars.ScrollBy(Qt::Vertical, GetKeyStep(Qt::Vertical));
        break;
    case Qt::Key_PageUp:
        shift ? OnHScroll(ScrollCode::PageLeft) : OnVScroll(ScrollCode::PageUp);
        break;
    case Qt::Key_PageDown:
        shift ? OnHScroll(ScrollCode::PageRight) : OnVScroll(ScrollCode::PageDown);
        break;
    case Qt::Key_Home:
        OnHScroll(ScrollCode::Left);
        if (control) {
            OnVScroll(ScrollCode::Top);
        }
        break;
    case Qt::Key_End:
        OnHScroll(ScrollCode::Right);
        if (control) {
            OnVScroll(ScrollCode::Bottom);
        }
        break;
    case Qt::Key_Space:
        // Held, it turns the left button into a hand that drags the map.
        if (!event->isAutoRepeat() && !m_panFrom) {
            m_spaceHeld = true;
            viewport()->setCursor(Qt::OpenHandCursor);
        }
        break;
    default:
        // Not the scroll area's own keys, which move by one pixel.
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool CMapWnd::MoveCellCursorByKey(int key)
{
    const CellPosition at = *m_overlay.cursor;
    switch (key) {
    case Qt::Key_Left:
        MoveCellCursorTo(at.column - 1, at.row);
        return true;
    case Qt::Key_Right:
        MoveCellCursorTo(at.column + 1, at.row);
        return true;
    case Qt::Key_Up:
        MoveCellCursorTo(at.column, at.row - 1);
        return true;
    case Qt::Key_Down:
        MoveCellCursorTo(at.column, at.row + 1);
        return true;
    default:
        return false;
    }
}

void CMapWnd::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        m_spaceHeld = false;
        if (!m_panFrom) {
            viewport()->unsetCursor();
        }
        event->accept();
        return;
    }
    QAbstractScrollArea::keyReleaseEvent(event);
}

void CMapWnd::focusOutEvent(QFocusEvent* event)
{
    // The release of a key held while the focus leaves never comes.
    m_spaceHeld = false;
    EndPan();
    QAbstractScrollArea::focusOutEvent(event);
}

namespace {

// The steps of a family's zoom: its smallest mode reduced, its modes at 100 %, its largest mode
// magnified. A mode of no family is a family of its own.
struct ZoomRung
{
    int mode;
    CDisplayScale scale;
};

std::vector<ZoomRung> ZoomLadder(int mode)
{
    int smallest = mode, largest = mode;
    while (const std::optional<int> smaller = ZoomStep(smallest, -1)) {
        smallest = *smaller;
    }
    while (const std::optional<int> larger = ZoomStep(largest, 1)) {
        largest = *larger;
    }
    std::vector<ZoomRung> ladder;
    for (std::optional<CDisplayScale> scale = CDisplayScale().Step(-1); scale;
         scale = scale->Step(-1)) {
        ladder.insert(ladder.begin(), {smallest, *scale});
    }
    for (std::optional<int> m = smallest; m; m = ZoomStep(*m, 1)) {
        ladder.push_back({*m, CDisplayScale()});
    }
    for (std::optional<CDisplayScale> scale = CDisplayScale().Step(1); scale;
         scale = scale->Step(1)) {
        ladder.push_back({largest, *scale});
    }
    return ladder;
}

} // namespace

bool CMapWnd::CanZoom(int steps) const
{
    if (!m_renderer.GetGeometry() || steps == 0) {
        return false;
    }
    if (m_scale.IsNormal() && ZoomStep(m_renderer.GetViewMode(), steps)) {
        return true;
    }
    return m_scale.Step(steps).has_value();
}

bool CMapWnd::Zoom(int steps, const QPoint& anchor)
{
    return ZoomAbout(steps, ToUnits(QPointF(anchor)));
}

bool CMapWnd::ZoomAbout(int steps, const QPoint& anchor)
{
    const CMapGrid* grid = m_renderer.GetGrid();
    const int direction = steps > 0 ? 1 : -1;
    bool zoomed = false;
    for (int i = 0; grid && i != steps && CanZoom(direction); i += direction) {
        const int mode = m_renderer.GetViewMode();
        const std::optional<int> next =
            m_scale.IsNormal() ? ZoomStep(mode, direction) : std::nullopt;
        if (!next) {
            SetScaleAbout(*m_scale.Step(direction), anchor);
            zoomed = true;
            continue;
        }
        const ScrollPosition position =
            ZoomScrollPosition(mode, *next, *grid, anchor.x() + GetHorizontalModel().GetPos(),
                               anchor.y() + GetVerticalModel().GetPos(), anchor.x(), anchor.y());
        // The new mode starts at the top left; then the thumbs go where they keep the cell in
        // place, as far as the bars allow.
        SetViewMode(*next);
        ScrollTo(QPoint(position.x, position.y));
        zoomed = true;
    }
    return zoomed;
}

bool CMapWnd::ZoomAtCentre(int steps)
{
    return ZoomAbout(steps, ClientMiddle());
}

void CMapWnd::SetScale(const CDisplayScale& scale, const QPoint& anchor)
{
    SetScaleAbout(scale, ToUnits(QPointF(anchor)));
}

void CMapWnd::SetScaleAbout(const CDisplayScale& scale, const QPoint& anchor)
{
    if (scale == m_scale) {
        return;
    }
    // The picture's point under the middle of the anchor's pixel.
    const double x = m_scale.ToPicture(anchor.x() + GetHorizontalModel().GetPos() + 0.5);
    const double y = m_scale.ToPicture(anchor.y() + GetVerticalModel().GetPos() + 0.5);
    m_scale = scale;
    DropTiles();
    ScrollTo(ScrollPlacing(x, y, anchor));
    Invalidate();
    emit ZoomChanged();
}

QPoint CMapWnd::ScrollPlacing(double x, double y, const QPoint& at) const
{
    return QPoint(static_cast<int>(std::lround(m_scale.ToScreen(x) - at.x() - 0.5)),
                  static_cast<int>(std::lround(m_scale.ToScreen(y) - at.y() - 0.5)));
}

void CMapWnd::ScrollTo(const QPoint& position)
{
    OnHScroll(ScrollCode::ThumbTrack, position.x());
    OnVScroll(ScrollCode::ThumbTrack, position.y());
}

void CMapWnd::FitToWindow()
{
    if (!m_renderer.GetGrid() || !m_renderer.GetGeometry()) {
        return;
    }
    // The room without scroll bars, which a picture that fits does not need. (Qt's maximum
    // viewport size leaves out the bars the window shows, as they are always on while shown.)
    const QSize room = GetRoomWithoutBars();
    const std::vector<ZoomRung> ladder = ZoomLadder(m_renderer.GetViewMode());
    const ZoomRung* best = &ladder.front();
    for (const ZoomRung& rung : ladder) {
        const SurfaceSize picture = GetMapSurfaceSize(rung.mode, m_renderer.GetGrid());
        if (rung.scale.ToScreen(picture.width) <= room.width() &&
            rung.scale.ToScreen(picture.height) <= room.height()) {
            best = &rung;
        }
    }
    const bool rescaled = best->scale != m_scale;
    m_scale = best->scale;
    // A new mode draws everything again at the scale it finds.
    if (best->mode != m_renderer.GetViewMode()) {
        SetViewMode(best->mode);
    } else if (rescaled) {
        DropTiles();
        Invalidate();
        emit ZoomChanged();
    }
}

QSize CMapWnd::GetRoomWithoutBars() const
{
    // In units, as the picture's size is: where a unit is two device pixels on a screen of 1.5
    // to a pixel, it takes a third more than a pixel.
    const QSize room = contentsRect().size();
    return QSize(ToUnits(static_cast<double>(room.width())),
                 ToUnits(static_cast<double>(room.height())));
}

void CMapWnd::NormalSize()
{
    SetScaleAbout(CDisplayScale(), ClientMiddle());
}

QString CMapWnd::GetZoomText() const
{
    return QString("%1 %2 %")
        .arg(kViewModes[m_renderer.GetViewMode()].menuText)
        .arg(m_scale.GetPerCent());
}

QRect CMapWnd::CellRectInUnits(int column, int row) const
{
    const CMapGrid* grid = m_renderer.GetGrid();
    if (!m_renderer.GetGeometry() || !grid || !grid->Contains(column, row)) {
        return QRect();
    }
    return CMapOverlay::CellRect(GetOverlayView(), {column, row});
}

QRect CMapWnd::CellRectOnScreen(int column, int row) const
{
    const QRect units = CellRectInUnits(column, row);
    return units.isEmpty() ? QRect() : FromUnits(units);
}

void CMapWnd::CentreOn(double x, double y)
{
    ScrollTo(ScrollPlacing(x, y, ClientMiddle()));
}

QRectF CMapWnd::GetShownPart() const
{
    const double left = m_scale.ToPicture(static_cast<double>(GetHorizontalModel().GetPos()));
    const double top = m_scale.ToPicture(static_cast<double>(GetVerticalModel().GetPos()));
    const QSize client = GetClientUnits();
    return QRectF(left, top, m_scale.ToPicture(static_cast<double>(client.width())),
                  m_scale.ToPicture(static_cast<double>(client.height())));
}

bool CMapWnd::ShowCell(int column, int row)
{
    const CCellGeometry* geometry = m_renderer.GetGeometry();
    const CMapGrid* grid = m_renderer.GetGrid();
    if (!geometry || !grid || !grid->Contains(column, row)) {
        return false;
    }
    CentreOn(geometry->CentreX(column, row & 1), geometry->CentreY(row));
    return true;
}

void CMapWnd::WheelZoom(QWheelEvent* event)
{
    // Whole notches only, so that a fine-grained wheel or a touchpad steps once per notch too.
    m_zoomWheel += event->angleDelta().y();
    const int steps = m_zoomWheel / kWheelNotch;
    m_zoomWheel -= steps * kWheelNotch;
    if (steps != 0) {
        ZoomAbout(steps, ToUnits(event->position()));
    }
    event->accept();
}
