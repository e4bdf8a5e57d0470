/*
 * Runs the zoom, grid and cell commands on the active map window and sets which of them are
 * available. The map is fetched through a callback at each call and never stored, so a closed
 * window leaves no stale pointer behind. Run changes the map or asks the user first; Update then
 * brings the actions in line, using a lookup function so that this class need not know the main
 * window.
 */
#include "MapCommands.h"

#include "map/MapGrid.h"
#include "res/Resource.h"
#include "ui/GoToCellDialog.h"
#include "ui/MapWnd.h"

#include <QAction>
#include <QInputDialog>

CMapCommands::CMapCommands(QWidget* dialogParent, std::function<CMapWnd*()> activeMap)
    : m_dialogParent(dialogParent), m_activeMap(std::move(activeMap))
{
}

void CMapCommands::Run(int commandId)
{
    CMapWnd* map = m_activeMap();
    if (!map) {
        return;
    }
    switch (commandId) {
    case ID_VIEW_ZOOMIN:
        map->ZoomAtCentre(1);
        break;
    case ID_VIEW_ZOOMOUT:
        map->ZoomAtCentre(-1);
        break;
    case ID_VIEW_ZOOM:
        AskForScale(*map);
        break;
    case ID_VIEW_FIT:
        map->FitToWindow();
        break;
    case ID_VIEW_NORMAL_SIZE:
        map->NormalSize();
        break;
    case ID_VIEW_GOTO_CELL:
        AskForCell(*map);
        break;
    case ID_VIEW_SHOW_GRID:
        map->SetGridShown(!map->IsGridShown());
        break;
    case ID_VIEW_CELL_CURSOR:
        map->SetCellCursorShown(!map->IsCellCursorShown());
        break;
    }
}

void CMapCommands::Update(const std::function<QAction*(int)>& action) const
{
    const CMapWnd* map = m_activeMap();
    // True only with a map, a geometry and a grid, so the tests below may use the map without
    // checking it again once this holds.
    const bool drawn = map && map->GetRenderer().GetGeometry() && map->GetRenderer().GetGrid();
    action(ID_VIEW_ZOOMIN)->setEnabled(map && map->CanZoom(1));
    action(ID_VIEW_ZOOMOUT)->setEnabled(map && map->CanZoom(-1));
    action(ID_VIEW_ZOOM)->setEnabled(drawn);
    action(ID_VIEW_FIT)->setEnabled(drawn);
    action(ID_VIEW_NORMAL_SIZE)->setEnabled(drawn && !map->GetScale().IsNormal());
    const bool cells = drawn && map->GetRenderer().GetGrid()->HasCells();
    action(ID_VIEW_GOTO_CELL)->setEnabled(cells);
    // The window's own marks; an item that can be checked but is not would show an empty box.
    const struct
    {
        int id;
        bool on;
    } toggles[] = {{ID_VIEW_SHOW_GRID, map && map->IsGridShown()},
                   {ID_VIEW_CELL_CURSOR, map && map->IsCellCursorShown()}};
    for (const auto& toggle : toggles) {
        QAction* item = action(toggle.id);
        item->setEnabled(cells);
        // Availability and mark are separate: with a map whose grid has no cells, the item can be
        // grayed and still carry its mark.
        item->setCheckable(toggle.on);
        item->setChecked(toggle.on);
    }
    for (int id : {ID_EDIT_COPY, ID_EDIT_COPY_CELL, ID_EDIT_FIND, ID_EDIT_FIND_NEXT,
                   ID_EDIT_FIND_PREVIOUS}) {
        action(id)->setEnabled(map != nullptr);
    }
}

void CMapCommands::AskForScale(CMapWnd& map)
{
    bool ok = false;
    // The box keeps the input between 1 and 100 times the largest magnification, and starts at the
    // present scale. Cancel leaves the map untouched.
    const int perCent = QInputDialog::getInt(m_dialogParent, tr("Zoom"), tr("&Scale in per cent:"),
                                             map.GetScale().GetPerCent(), 1,
                                             100 * CDisplayScale::kMaxMagnify, 1, &ok);
    if (ok) {
        // The middle of the viewport is passed with the new scale: 640 by 480 gives the point 320,
        // 240.
        map.SetScale(CDisplayScale::FromPerCent(perCent),
                     QPoint(map.viewport()->width() / 2, map.viewport()->height() / 2));
    }
}

void CMapCommands::AskForCell(CMapWnd& map)
{
    // Needs a grid: Update enables the command only while there is one with cells, and Run checks
    // no more than the map.
    const CMapGrid& grid = *map.GetRenderer().GetGrid();
    CGoToCellDialog dialog(grid.GetWidth(), grid.GetHeight(), m_dialogParent);
    if (dialog.exec() == QDialog::Accepted) {
        map.ShowCell(dialog.GetColumn(), dialog.GetRow());
        map.MarkCell(dialog.GetColumn(), dialog.GetRow());
    }
}
