#pragma once

#include "CommandTable.h"

#include <QMainWindow>

#include <map>
#include <memory>

class CChildFrame;
class CDocument;
class CCopyCommands;
class CFindBar;
class CFullScreen;
class CLegendDock;
class CMapCommands;
class CMapWnd;
class CStatusPane;
class CWindowArrangement;
class CWindowMessages;
class COverviewDock;
class CVellumApp;
class CZoomPane;
class CVellumView;
class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QToolBar;

// The main window: the document windows inside it, the menus (one set while no document window
// is open, one while one is), the toolbar and the status bar, all made from the command table.
// Commands go to the active view first, then to the application.
class CMainFrame : public QMainWindow
{
    Q_OBJECT

public:
    explicit CMainFrame(CVellumApp& app);
    ~CMainFrame() override;

    QMdiArea* GetMdiArea() const { return m_mdiArea; }
    // The active document window, also while another window of the program has the focus.
    CChildFrame* GetActiveFrame() const;
    CVellumView* GetActiveView() const;
    // A message about a document, or about one of its windows, while that window is active
    // (CWindowMessages).
    void ShowDocumentMessage(const CDocument* document, const QString& text);
    void ShowWindowMessage(CChildFrame* frame, const QString& text);
    QAction* GetAction(int commandId) const;
    QToolBar* GetToolBar() const { return m_toolBar; }
    // True while the document menus are shown.
    bool ShowsDocumentMenus() const { return m_showsDocumentMenus; }

    void AddFrame(CChildFrame* frame);
    // Brings the menu set, the enabled commands, the bars' marks and the title up to date. The
    // recent files and the window list are made when their menu is about to show.
    void UpdateFrame();
    // Runs the command's handler; a command without one does nothing.
    void OnCommand(int commandId);

    // The main title: "VellumViewer" alone while no document window is open; with the active
    // window maximized, its caption in brackets after it ("VellumViewer - [Vellum1:2]"); with
    // the active window in any other state, the title of its document ("VellumViewer - Vellum1").
    QString FrameTitle() const;

    // The handlers the command table names; each takes the id of the command it runs.
    void OnFileNew(int);
    void OnFileOpen(int);
    // Closes the active document: all of its windows.
    void OnFileClose(int);
    void OnFileSave(int);
    // The active document reads its file again; the status bar tells how that went.
    void OnFileReload(int);
    // The active window's picture into a PNG file.
    void OnFileExportPicture(int);
    void OnAppExit(int);
    void OnAppAbout(int);
    void OnViewMode(int commandId);
    void OnColors(int commandId);
    void OnViewHelp(int commandId);
    void OnToggleBar(int commandId);
    void OnWindowNew(int);
    void OnWindowCascade(int);
    void OnWindowTile(int);
    void OnWindowArrange(int);
    // There are no split panes to move between.
    void OnSwitchPane(int) {}
    // The zoom steps, scales, Fit to Window, Normal Size and Go to Cell on the active window.
    void OnMapCommand(int commandId);
    void OnFullScreen(int);
    // Shows or hides the overview or the legend.
    void OnToggleDock(int commandId);
    // Copy, Copy Cell, Find Value, Find Next and Find Previous.
    void OnEditCommand(int commandId);

    // The status-bar pane that shows the cell under the pointer.
    CStatusPane* GetPointerPane() const { return m_pointerPane; }
    // The status-bar pane that names the active window's mode and scale.
    QLabel* GetZoomPane() const;
    COverviewDock* GetOverviewDock() const { return m_overview; }
    CLegendDock* GetLegendDock() const { return m_legend; }
    CFindBar* GetFindBar() const { return m_findBar; }
    // The active document window's map window, also while another window has the focus.
    CMapWnd* GetActiveMapWnd() const;

    // The menu of the right button on the toolbar or a dock: the bars and docks, by the names and
    // marks the View menu gives them.
    QMenu* createPopupMenu() override;

protected:
    void changeEvent(QEvent* event) override;
    // Local files dropped on the window open as File > Open opens them; any other drop is
    // refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    QMenu* MakeMenu(const QString& title, MenuPlace place, bool documentOpen);
    void ShowMenus(bool documentOpen);
    void UpdateFrameTitle();
    // Only a shown bar, the overview while it shows and full screen while it is on have their
    // mark in the View menu.
    void UpdateBarMarks();
    // The map commands as the active window allows them, and the zoom pane.
    void UpdateMapCommands();
    // Names for assistive technology where the widgets show none, or text that comes and goes:
    // the toolbar's buttons and the status panes.
    void NameForAssistiveTechnology();

    CVellumApp& m_app;
    QMdiArea* m_mdiArea;
    CWindowArrangement* m_arrangement; // owned by the area
    QToolBar* m_toolBar = nullptr;
    std::map<int, QAction*> m_actions;
    // The menu bar's menus while no document window is open, and while one is.
    QList<QMenu*> m_menusWithoutDocument;
    QList<QMenu*> m_menusWithDocument;
    CStatusPane* m_pointerPane = nullptr;
    CWindowMessages* m_messages = nullptr; // owned by the area
    CZoomPane* m_zoomPane = nullptr;
    COverviewDock* m_overview = nullptr;
    CLegendDock* m_legend = nullptr;
    CFindBar* m_findBar = nullptr;
    CFullScreen* m_fullScreen = nullptr;
    std::unique_ptr<CMapCommands> m_mapCommands;
    std::unique_ptr<CCopyCommands> m_copyCommands;
    bool m_showsDocumentMenus = false;
};
