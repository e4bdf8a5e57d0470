#pragma once

#include "CommandTable.h"

#include <QMainWindow>

#include <map>

class CChildFrame;
class CVellumApp;
class CVellumView;
class QLabel;
class QMdiArea;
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
    // Back to front, so that the active window stays in front, furthest down and right.
    void OnWindowCascade(int);
    void OnWindowTile(int);
    // Minimized document windows line up along the bottom of the area, in the order they were
    // made; a full row goes on in the row above.
    void OnWindowArrange(int);
    // There are no split panes to move between.
    void OnSwitchPane(int) {}
    // Zoom In and Zoom Out, about the middle of the active window's map.
    void OnZoom(int commandId);

    // The status-bar pane that shows the cell under the pointer.
    QLabel* GetPointerPane() const { return m_pointerPane; }

    // The menu of the toolbar's right button: Toolbar and Status Bar, as the View menu has them.
    QMenu* createPopupMenu() override;

protected:
    void changeEvent(QEvent* event) override;
    // Local files dropped on the window open as File > Open opens them; any other drop is
    // refused.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void CreateActions();
    void CreateMdiKeys();
    void CreateMenus();
    void CreateToolBar();
    void CreateStatusBar();
    QMenu* MakeMenu(const QString& title, MenuPlace place, bool documentOpen);
    void ShowMenus(bool documentOpen);
    // The MDI keys: next is the window behind the active one, which then goes to the back;
    // previous is the window at the back.
    void ActivateNextWindow(bool previous);
    void UpdateFrameTitle();
    // Only a shown bar has its mark in the View menu.
    void UpdateBarMarks();
    // Zoom In and Zoom Out are enabled while the active window's mode has a step that way.
    void UpdateZoomCommands();
    // Names for assistive technology where the widgets show none, or text that comes and goes:
    // the toolbar's buttons and the status panes.
    void NameForAssistiveTechnology();

    CVellumApp& m_app;
    QMdiArea* m_mdiArea;
    QToolBar* m_toolBar = nullptr;
    std::map<int, QAction*> m_actions;
    // The menu bar's menus while no document window is open, and while one is.
    QList<QMenu*> m_menusWithoutDocument;
    QList<QMenu*> m_menusWithDocument;
    QLabel* m_pointerPane = nullptr;
    bool m_showsDocumentMenus = false;
};
