// The map window's cell cursor: a cell the keyboard moves, read out like the cell under the
// pointer.

#include "MapWnd.h"

#include "map/MapGrid.h"
#include "map/MapSizeText.h"
#include "render/PointerText.h"

#include <QAccessible>

#include <algorithm>
#include <cmath>

QString CMapWnd::CellText(const CellPosition& cell) const
{
    const CMapGrid& grid = *m_renderer.GetGrid();
    return QString::fromStdString(
        PointerText(cell.column, cell.row, grid.GetCell(cell.column, cell.row).value));
}

void CMapWnd::SetCellCursorShown(bool shown)
{
    if (shown == IsCellCursorShown()) {
        return;
    }
    const CCellGeometry* geometry = m_renderer.GetGeometry();
    const CMapGrid* grid = m_renderer.GetGrid();
    if (!shown || !geometry || !grid || !grid->HasCells()) {
        m_overlay.cursor.reset();
        Invalidate();
        UpdatePointer();
        UpdateAccessibleDescription();
        return;
    }
    // The cell nearest the middle of the client area.
    const QRectF part = GetShownPart();
    const double row = std::round(geometry->RowAt(part.center().y()));
    const int r = static_cast<int>(std::clamp(row, 0.0, grid->GetHeight() - 1.0));
    const double column = std::round(geometry->ColumnAt(part.center().x(), r & 1));
    MoveCellCursorTo(static_cast<int>(std::clamp(column, 0.0, grid->GetWidth() - 1.0)), r);
}

void CMapWnd::MoveCellCursorTo(int column, int row)
{
    const CMapGrid* grid = m_renderer.GetGrid();
    if (!m_renderer.GetGeometry() || !grid || !grid->HasCells()) {
        return;
    }
    const CellPosition cell{std::clamp(column, 0, grid->GetWidth() - 1),
                            std::clamp(row, 0, grid->GetHeight() - 1)};
    m_overlay.cursor = cell;
    ScrollIntoView(cell);
    Invalidate();
    UpdatePointer();
    UpdateAccessibleDescription();
    // Assistive technology reads the cell as the cursor reaches it.
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void CMapWnd::ScrollIntoView(const CellPosition& cell)
{
    const QRect rect = CellRectInUnits(cell.column, cell.row);
    const QSize client = GetClientUnits();
    int u = GetHorizontalModel().GetPos(), v = GetVerticalModel().GetPos();
    // The far edge first, so that a cell larger than the window shows its near edge.
    if (rect.right() >= client.width()) {
        u += rect.right() + 1 - client.width();
    }
    if (rect.left() < 0 || rect.right() >= client.width()) {
        u = std::min(u, GetHorizontalModel().GetPos() + rect.left());
    }
    if (rect.bottom() >= client.height()) {
        v += rect.bottom() + 1 - client.height();
    }
    if (rect.top() < 0 || rect.bottom() >= client.height()) {
        v = std::min(v, GetVerticalModel().GetPos() + rect.top());
    }
    ScrollTo(QPoint(u, v));
}
