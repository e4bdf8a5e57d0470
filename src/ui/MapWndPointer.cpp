// The map window's pointer: the cell under it, panning with it, and what the window tells
// assistive technology.

#include "MapWnd.h"

#include "map/MapGrid.h"
#include "map/MapSizeText.h"
#include "platform/Translated.h"
#include "render/CellHitTest.h"
#include "render/PointerText.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QLineF>
#include <QMouseEvent>

bool CMapWnd::IsPanButton(const QMouseEvent* event) const
{
    return event->button() == Qt::MiddleButton ||
           (event->button() == Qt::LeftButton && m_spaceHeld);
}

void CMapWnd::mousePressEvent(QMouseEvent* event)
{
    if (!IsPanButton(event)) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    m_panFrom = ToUnits(event->position());
    viewport()->setCursor(Qt::ClosedHandCursor);
    event->accept();
}

void CMapWnd::mouseMoveEvent(QMouseEvent* event)
{
    // The unit of the device pixel under the pointer, as the paint puts it there.
    const QPoint at = ToUnits(event->position());
    // Before a pan scrolls, so that the cell each scroll names is the one under the pointer now.
    m_pointer = at;
    m_pointerGlobal = event->globalPosition();
    if (m_panFrom) {
        // The map moves with the pointer, as far as the bars allow.
        const QPoint moved = at - *m_panFrom;
        m_panFrom = at;
        ScrollTo(QPoint(GetHorizontalModel().GetPos() - moved.x(),
                        GetVerticalModel().GetPos() - moved.y()));
    }
    UpdatePointer();
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CMapWnd::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_panFrom && IsPanButton(event)) {
        EndPan();
        event->accept();
        return;
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CMapWnd::EndPan()
{
    m_panFrom.reset();
    if (m_spaceHeld) {
        viewport()->setCursor(Qt::OpenHandCursor);
    } else {
        viewport()->unsetCursor();
    }
}

bool CMapWnd::viewportEvent(QEvent* event)
{
    // Over a scroll bar, the frame or anywhere else the pointer shows no cell.
    if (event->type() == QEvent::Leave) {
        m_pointer.reset();
        UpdatePointer();
    } else if (event->type() == QEvent::Enter) {
        ReadPointer();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CMapWnd::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    // A dialog that ended gives the activation back; the pointer may rest over the map.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        ReadPointer();
    }
}

void CMapWnd::ReadPointer()
{
    const QPoint global = QCursor::pos();
    if (QApplication::widgetAt(global) != viewport()) {
        m_pointer.reset();
    } else {
        // The position is in whole pixels; the last move's, where the pointer has not left it
        // since, tells the device pixel.
        const QPointF exact =
            QLineF(m_pointerGlobal, global).length() < 1 ? m_pointerGlobal : QPointF(global);
        m_pointer = ToUnits(viewport()->mapFromGlobal(exact));
    }
    UpdatePointer();
}

void CMapWnd::UpdatePointer()
{
    if (m_overlay.cursor) {
        // The pane names the cursor's cell while there is a cursor.
        const QString text = CellText(*m_overlay.cursor);
        if (text != m_pointerText) {
            m_pointerText = text;
            emit PointerTextChanged(m_pointerText);
        }
        return;
    }
    QString text;
    const CMapGrid* grid = m_renderer.GetGrid();
    if (m_pointer && grid && grid->HasCells() &&
        QRect(QPoint(), GetClientUnits()).contains(*m_pointer)) {
        // The client area shows the picture at its scale from the scroll position on.
        const int x = m_scale.ToPicture(m_pointer->x() + GetHorizontalModel().GetPos());
        const int y = m_scale.ToPicture(m_pointer->y() + GetVerticalModel().GetPos());
        if (const auto cell =
                CellAtPixel(m_renderer.GetViewMode(), *grid, m_renderer.GetLabelFont(), x, y)) {
            const std::uint32_t value = grid->GetCell(cell->column, cell->row).value;
            text = QString::fromStdString(PointerText(cell->column, cell->row, value));
        }
    }
    const bool changed = text != m_pointerText;
    m_pointerText = text;
    // Under the pointer it is told every time, as the pane may have been cleared meanwhile; a
    // window elsewhere that scrolls or renders must not clear what another one shows.
    if (changed || m_pointer) {
        emit PointerTextChanged(m_pointerText);
    }
}

void CMapWnd::UpdateAccessibleDescription()
{
    const CMapGrid* grid = m_renderer.GetGrid();
    QString description = grid ? Translated(GetMapSizeText(*grid)) : QString();
    if (m_overlay.cursor) {
        description += "; " + CellText(*m_overlay.cursor);
    }
    setAccessibleDescription(description);
}
