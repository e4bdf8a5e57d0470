#include "OverviewDock.h"

#include "ui/OverviewPanel.h"

COverviewDock::COverviewDock(QWidget* parent)
    : QDockWidget(tr("Overview"), parent), m_panel(new COverviewPanel(this))
{
    // Its place and whether it shows are kept with the main window's state.
    setObjectName("overview");
    setWidget(m_panel);
}

void COverviewDock::Follow(CMapWnd* map)
{
    m_panel->SetMapWindow(map);
}
