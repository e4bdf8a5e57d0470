#pragma once

#include <QCoreApplication>

#include <functional>

class CMapWnd;
class QAction;
class QWidget;

// The commands that act on how the active map window shows its map: the zoom steps, a scale
// typed in per cent, Fit to Window, Normal Size, Go to Cell, the grid and the cell cursor. The
// main frame runs them by id and keeps them, and the Edit commands, enabled as the active window
// allows.
class CMapCommands
{
    Q_DECLARE_TR_FUNCTIONS(CMapCommands)

public:
    // activeMap gives the active document window's map window, or null; dialogs open over
    // dialogParent.
    CMapCommands(QWidget* dialogParent, std::function<CMapWnd*()> activeMap);

    void Run(int commandId);
    // Enables each command for the active window as it stands; action gives a command's action.
    void Update(const std::function<QAction*(int)>& action) const;

private:
    void AskForScale(CMapWnd& map);
    void AskForCell(CMapWnd& map);

    QWidget* m_dialogParent;
    std::function<CMapWnd*()> m_activeMap;
};
