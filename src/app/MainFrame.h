#pragma once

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
// is open, one while one is), the toolbar and the status bar. Commands go to the active view
// first, then to the application.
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
    bool ShowsDocumentMenus() const { return m_documentMenus; }

    void AddFrame(CChildFrame* frame);
    // Brings menus, enabled commands, the window list, recent files and the title up to date.
    void UpdateFrame();
    // Dispatches a command by its id.
    void OnCommand(int commandId);

    // The main title: "VellumViewer" alone while no document window is open; with the active
    // window maximized, its caption in brackets after it ("VellumViewer - [Vellum1:2]"); with
    // the active window in any other state, the title of its document ("VellumViewer - Vellum1").
    QString FrameTitle() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    QAction* MakeAction(int commandId, const QString& text);
    QMenu* MakeFileMenu(bool documentOpen);
    QMenu* MakeViewMenu(bool documentOpen);
    QMenu* MakeHelpMenu();
    void RebuildRecentFiles(QMenu* menu, QAction* placeholder);
    void RebuildWindowList();
    void ShowMenus(bool documentOpen);
    void ArrangeIcons();
    void Cascade();
    // The MDI keys: next is the window behind the active one, which then goes to the back;
    // previous is the window at the back.
    void ActivateNextWindow(bool previous);
    void UpdateFrameTitle();
    // Only a shown bar has its mark in the View menu.
    void UpdateBarMarks();
    void UpdateLockIndicators();

    CVellumApp& m_app;
    QMdiArea* m_mdiArea;
    QToolBar* m_toolBar;
    std::map<int, QAction*> m_actions;
    QList<QMenu*> m_noDocumentMenus;
    QList<QMenu*> m_documentMenusList;
    QMenu* m_windowMenu = nullptr;
    QList<QAction*> m_windowListActions;
    struct RecentSlot
    {
        QMenu* menu;
        QAction* placeholder;
        QList<QAction*> entries;
    };
    QList<RecentSlot> m_recentSlots;
    QLabel* m_lockLabels[3] = {};
    bool m_documentMenus = false;
};
