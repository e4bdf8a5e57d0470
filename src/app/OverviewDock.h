#pragma once

#include <QDockWidget>

class CMapWnd;
class COverviewPanel;

// View > Overview: a dockable panel with the whole map of the active window.
class COverviewDock : public QDockWidget
{
    Q_OBJECT

public:
    explicit COverviewDock(QWidget* parent = nullptr);

    COverviewPanel* GetPanel() const { return m_panel; }
    // The window the panel follows; null while no document window is active.
    void Follow(CMapWnd* map);

private:
    COverviewPanel* m_panel;
};
