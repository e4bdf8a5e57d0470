// The map window's keys and zoom steps; all of them move through the window's scroll handling,
// which clamps.

#include "MapWnd.h"

#include "render/CellLayout.h"
#include "render/ZoomSteps.h"

#include <QKeyEvent>
#include <QWheelEvent>

#include <algorithm>

namespace {

constexpr int kWheelNotch = 120; // angle of one notch of the wheel, in eighths of a degree

} // namespace

int CMapWnd::GetKeyStep(Qt::Orientation orientation) const
{
    const CellLayout* layout = FindCellLayout(m_renderer.GetViewMode());
    const int pitch = !layout ? 0 : orientation == Qt::Horizontal ? layout->pitchX : layout->pitchY;
    return std::max(kMinimumKeyStep, pitch);
}

void CMapWnd::keyPressEvent(QKeyEvent* event)
{
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    switch (event->key()) {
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
    default:
        // Not the scroll area's own keys, which move by one pixel.
        QFrame::keyPressEvent(event);
        return;
    }
    event->accept();
}

bool CMapWnd::CanZoom(int steps) const
{
    return ZoomStep(m_renderer.GetViewMode(), steps).has_value();
}

bool CMapWnd::Zoom(int steps, const QPoint& anchor)
{
    const CMapGrid* grid = m_renderer.GetGrid();
    const int direction = steps > 0 ? 1 : -1;
    bool zoomed = false;
    for (int i = 0; grid && i != steps; i += direction) {
        const int mode = m_renderer.GetViewMode();
        const std::optional<int> next = ZoomStep(mode, direction);
        if (!next) {
            break;
        }
        const ScrollPosition position =
            ZoomScrollPosition(mode, *next, *grid, anchor.x() + GetHorizontalModel().GetPos(),
                               anchor.y() + GetVerticalModel().GetPos(), anchor.x(), anchor.y());
        // The new mode renders and starts at the top left; then the thumbs go where they keep
        // the cell in place, as far as the bars allow.
        SetViewMode(*next);
        OnHScroll(ScrollCode::ThumbTrack, position.x);
        OnVScroll(ScrollCode::ThumbTrack, position.y);
        zoomed = true;
    }
    return zoomed;
}

bool CMapWnd::ZoomAtCentre(int steps)
{
    return Zoom(steps, QPoint(viewport()->width() / 2, viewport()->height() / 2));
}

void CMapWnd::WheelZoom(QWheelEvent* event)
{
    // Whole notches only, so that a fine-grained wheel or a touchpad steps once per notch too.
    m_zoomWheel += event->angleDelta().y();
    const int steps = m_zoomWheel / kWheelNotch;
    m_zoomWheel -= steps * kWheelNotch;
    if (steps != 0) {
        Zoom(steps, event->position().toPoint());
    }
    event->accept();
}
