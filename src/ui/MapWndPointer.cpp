// The map window's pointer inspector and what it tells assistive technology.

#include "MapWnd.h"

#include "map/MapGrid.h"
#include "map/MapSizeText.h"
#include "render/CellHitTest.h"
#include "render/PointerText.h"

#include <QEvent>
#include <QMouseEvent>

void CMapWnd::mouseMoveEvent(QMouseEvent* event)
{
    m_pointer = event->position().toPoint();
    UpdatePointer();
    QAbstractScrollArea::mouseMoveEvent(event);
}

bool CMapWnd::viewportEvent(QEvent* event)
{
    // Over a scroll bar, the frame or anywhere else the pointer shows no cell.
    if (event->type() == QEvent::Leave) {
        m_pointer.reset();
        UpdatePointer();
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void CMapWnd::UpdatePointer()
{
    QString text;
    const CMapGrid* grid = m_renderer.GetGrid();
    if (m_pointer && grid && grid->HasCells() && viewport()->rect().contains(*m_pointer)) {
        // The client area shows the map surface from the scroll position on.
        const int x = m_pointer->x() + GetHorizontalModel().GetPos();
        const int y = m_pointer->y() + GetVerticalModel().GetPos();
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
    setAccessibleDescription(grid ? QString::fromStdString(GetMapSizeText(*grid)) : QString());
}
