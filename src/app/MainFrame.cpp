#include "MainFrame.h"

#include "Artwork.h"
#include "ChildFrame.h"
#include "CommandPrompts.h"
#include "ui/HelpDocuments.h"
#include "LockIndicators.h"
#include "VellumApp.h"
#include "ui/VellumDoc.h"
#include "render/ViewModes.h"
#include "res/Resource.h"
#include "ui/VellumView.h"
#include "util/RecentFileList.h"

#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <functional>

namespace {

// Commands nothing handles: disabled wherever they appear, their keys do nothing.
bool HasNoHandler(int id)
{
    return id == ID_EDIT_CUT || id == ID_EDIT_COPY || id == ID_EDIT_PASTE || id == ID_EDIT_UNDO ||
           id == ID_FILE_PRINT;
}

} // namespace

CMainFrame::CMainFrame(CVellumApp& app) : m_app(app), m_mdiArea(new QMdiArea(this))
{
    setWindowTitle(IDR_MAINFRAME_TITLE);
    setWindowIcon(ProgramIcon());
    setCentralWidget(m_mdiArea);
    // Closing the active window brings back the one used before it.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] { UpdateFrame(); });

    // Keys of the accelerator table that no menu shows.
    const struct
    {
        int id;
        QList<QKeySequence> keys;
    } accelerators[] = {
        {ID_FILE_SAVE, {QKeySequence("Ctrl+S")}},
        {ID_EDIT_UNDO, {QKeySequence("Ctrl+Z"), QKeySequence("Alt+Backspace")}},
        {ID_EDIT_CUT, {QKeySequence("Ctrl+X"), QKeySequence("Shift+Del")}},
        {ID_EDIT_COPY, {QKeySequence("Ctrl+C"), QKeySequence("Ctrl+Ins")}},
        {ID_EDIT_PASTE, {QKeySequence("Ctrl+V"), QKeySequence("Shift+Ins")}},
        {ID_NEXT_PANE, {QKeySequence("F6")}},
        {ID_PREV_PANE, {QKeySequence("Shift+F6")}},
    };
    for (const auto& accelerator : accelerators) {
        QAction* action = MakeAction(accelerator.id, QString());
        action->setShortcuts(accelerator.keys);
        addAction(action);
    }
    // The keys every MDI document window has, from its system menu.
    const struct
    {
        QList<QKeySequence> keys;
        std::function<void()> handler;
    } mdiKeys[] = {
        {{QKeySequence("Ctrl+F4")},
         [this] {
             if (CChildFrame* active = GetActiveFrame()) {
                 active->close();
             }
         }},
        {{QKeySequence("Ctrl+F6"), QKeySequence("Ctrl+Tab")},
         [this] { ActivateNextWindow(false); }},
        {{QKeySequence("Ctrl+Shift+F6"), QKeySequence("Ctrl+Shift+Tab"),
          QKeySequence("Ctrl+Shift+Backtab")},
         [this] { ActivateNextWindow(true); }},
    };
    for (const auto& key : mdiKeys) {
        auto action = new QAction(this);
        action->setShortcuts(key.keys);
        connect(action, &QAction::triggered, this, key.handler);
        addAction(action);
    }

    // Status bar: the message pane, then Caps Lock, Num Lock and Scroll Lock.
    statusBar()->addWidget(new QLabel(AFX_IDS_IDLEMESSAGE), 1);
    const char* indicators[] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i) {
        m_lockLabels[i] = new QLabel(indicators[i]);
        m_lockLabels[i]->setObjectName(indicators[i]);
        m_lockLabels[i]->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_lockLabels[i]->setMinimumWidth(m_lockLabels[i]->sizeHint().width() + 8);
        statusBar()->addPermanentWidget(m_lockLabels[i]);
    }
    auto lockTimer = new QTimer(this);
    connect(lockTimer, &QTimer::timeout, this, [this] { UpdateLockIndicators(); });
    lockTimer->start(250);
    UpdateLockIndicators();

    // Menu 128 (no document window) and menu 129 (a document window is active).
    m_noDocumentMenus = {MakeFileMenu(false), MakeViewMenu(false), MakeHelpMenu()};
    QMenu* colors = new QMenu("&Colors", this);
    colors->addAction(MakeAction(ID_COLORS_SETCOLOR, "Set Color..."));
    colors->addSeparator();
    colors->addAction(MakeAction(ID_COLORS_LOADCOLORS, "Load Colors..."));
    colors->addAction(MakeAction(ID_COLORS_SAVECOLORS, "Save Colors..."));
    m_windowMenu = new QMenu("&Window", this);
    m_windowMenu->addAction(MakeAction(ID_WINDOW_NEW, "&New Window"));
    m_windowMenu->addAction(MakeAction(ID_WINDOW_CASCADE, "&Cascade"));
    m_windowMenu->addAction(MakeAction(ID_WINDOW_TILE_HORZ, "&Tile"));
    m_windowMenu->addAction(MakeAction(ID_WINDOW_ARRANGE, "&Arrange Icons"));
    connect(m_windowMenu, &QMenu::aboutToShow, this, [this] { RebuildWindowList(); });
    m_documentMenusList = {MakeFileMenu(true), MakeViewMenu(true), colors, m_windowMenu,
                           MakeHelpMenu()};
    // Toolbar 128: New, Open, Save | Cut, Copy, Paste | Print | About.
    m_toolBar = new QToolBar("Standard", this);
    m_toolBar->setObjectName("toolbar");
    m_toolBar->setIconSize(QSize(16, 15));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    const int buttons[] = {ID_FILE_NEW,   ID_FILE_OPEN,
                           ID_FILE_SAVE,  0,
                           ID_EDIT_CUT,   ID_EDIT_COPY,
                           ID_EDIT_PASTE, 0,
                           ID_FILE_PRINT, 0,
                           ID_APP_ABOUT};
    int image = 0;
    for (int id : buttons) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        // The menus have given their actions their texts; a button shows the tooltip of the
        // string table instead (none for Print).
        QAction* action = MakeAction(id, QString());
        action->setIcon(ToolbarIcon(image++));
        action->setToolTip(QString::fromStdString(GetToolTip(id)));
        m_toolBar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    // A floating toolbar closed with its own button loses its mark in View > Toolbar.
    connect(m_toolBar, &QToolBar::visibilityChanged, this, [this] {
        if (isVisible()) {
            UpdateBarMarks();
        }
    });

    ShowMenus(false);
    UpdateFrame();
}

QAction* CMainFrame::MakeAction(int commandId, const QString& text)
{
    auto found = m_actions.find(commandId);
    QAction* action = found != m_actions.end() ? found->second : nullptr;
    if (!action) {
        action = new QAction(text, this);
        action->setStatusTip(QString::fromStdString(GetStatusPrompt(commandId)));
        action->setEnabled(!HasNoHandler(commandId));
        connect(action, &QAction::triggered, this, [this, commandId] { OnCommand(commandId); });
        m_actions[commandId] = action;
    }
    // A command in several menus is one action; the first text it is given with stays.
    if (action->text().isEmpty() && !text.isEmpty()) {
        action->setText(text);
    }
    return action;
}

QAction* CMainFrame::GetAction(int commandId) const
{
    auto found = m_actions.find(commandId);
    return found == m_actions.end() ? nullptr : found->second;
}

QMenu* CMainFrame::MakeFileMenu(bool documentOpen)
{
    QMenu* menu = new QMenu("&File", this);
    QAction* newAction = MakeAction(ID_FILE_NEW, "&New");
    newAction->setShortcut(QKeySequence("Ctrl+N"));
    menu->addAction(newAction);
    QAction* open = MakeAction(ID_FILE_OPEN, "&Open...");
    open->setShortcut(QKeySequence("Ctrl+O"));
    menu->addAction(open);
    if (documentOpen) {
        menu->addAction(MakeAction(ID_FILE_CLOSE, "&Close"));
    }
    menu->addSeparator();
    QAction* placeholder = menu->addAction("Recent File");
    placeholder->setEnabled(false);
    m_recentSlots.append({menu, placeholder, {}});
    menu->addSeparator();
    menu->addAction(MakeAction(ID_APP_EXIT, "E&xit"));
    return menu;
}

QMenu* CMainFrame::MakeViewMenu(bool documentOpen)
{
    QMenu* menu = new QMenu("&View", this);
    if (documentOpen) {
        QMenu* modes = menu->addMenu("&ViewMode");
        for (int mode = 0; mode < kViewModeCount; ++mode) {
            modes->addAction(MakeAction(kViewModes[mode].commandId, kViewModes[mode].menuText));
        }
        menu->addSeparator();
    }
    menu->addAction(MakeAction(ID_VIEW_TOOLBAR, "&Toolbar"));
    menu->addAction(MakeAction(ID_VIEW_STATUS_BAR, "&Status Bar"));
    return menu;
}

QMenu* CMainFrame::MakeHelpMenu()
{
    QMenu* menu = new QMenu("&Help", this);
    menu->addAction(MakeAction(ID_HELP_VIEWHELP, "View Help.txt"));
    menu->addAction(MakeAction(ID_HELP_VIEWFORMAT, "View MapFileFormat.txt"));
    menu->addSeparator();
    menu->addAction(MakeAction(ID_APP_ABOUT, "&About Vellum..."));
    return menu;
}

void CMainFrame::ShowMenus(bool documentOpen)
{
    m_documentMenus = documentOpen;
    menuBar()->clear();
    for (QMenu* menu : documentOpen ? m_documentMenusList : m_noDocumentMenus) {
        menuBar()->addMenu(menu);
    }
}

CChildFrame* CMainFrame::GetActiveFrame() const
{
    // The area reports no active window while a dialog or another program has the focus.
    return qobject_cast<CChildFrame*>(m_mdiArea->currentSubWindow());
}

CVellumView* CMainFrame::GetActiveView() const
{
    CChildFrame* frame = GetActiveFrame();
    return frame ? frame->GetView() : nullptr;
}

CMainFrame::~CMainFrame()
{
    // The document windows go after this object's own members: they must not call back.
    m_mdiArea->disconnect(this);
    for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
        window->disconnect(this);
    }
}

void CMainFrame::AddFrame(CChildFrame* frame)
{
    m_mdiArea->addSubWindow(frame);
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this] { UpdateFrameTitle(); });
    connect(frame, &QWidget::windowTitleChanged, this, [this] { UpdateFrameTitle(); });
    connect(frame, &QObject::destroyed, this, [this] {
        // The frame is gone from the area once control returns to the event loop.
        QTimer::singleShot(0, this, [this] { UpdateFrame(); });
    });
    frame->ActivateFrame();
    UpdateFrame();
}

void CMainFrame::UpdateFrame()
{
    const CChildFrame* active = GetActiveFrame();
    const bool documentOpen = !m_mdiArea->subWindowList().isEmpty();
    if (documentOpen != m_documentMenus) {
        ShowMenus(documentOpen);
    }
    // Save and Close have their handler in the active document.
    GetAction(ID_FILE_SAVE)->setEnabled(active != nullptr);
    GetAction(ID_FILE_CLOSE)->setEnabled(active != nullptr);
    for (RecentSlot& slot : m_recentSlots) {
        RebuildRecentFiles(slot.menu, slot.placeholder);
    }
    UpdateBarMarks();
    UpdateFrameTitle();
}

QString CMainFrame::FrameTitle() const
{
    const CChildFrame* active = GetActiveFrame();
    const QString title = IDR_MAINFRAME_TITLE;
    if (!active) {
        return title;
    }
    if (active->isMaximized()) {
        return title + " - [" + active->windowTitle() + "]";
    }
    return title + " - " +
           QString::fromLocal8Bit(active->GetView()->GetDocument()->GetTitle().c_str());
}

void CMainFrame::UpdateFrameTitle()
{
    const QString title = FrameTitle();
    if (windowTitle() != title) {
        setWindowTitle(title);
    }
}

void CMainFrame::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A maximized document window writes its own form of the title into the main window, from
    // the title it found when it was first maximized; the rule above wins.
    if (event->type() == QEvent::WindowTitleChange) {
        UpdateFrameTitle();
    }
}

void CMainFrame::UpdateBarMarks()
{
    const struct
    {
        int id;
        const QWidget* bar;
    } bars[] = {{ID_VIEW_TOOLBAR, m_toolBar}, {ID_VIEW_STATUS_BAR, statusBar()}};
    for (const auto& bar : bars) {
        // A checkable item that is not checked would show an empty box.
        QAction* action = GetAction(bar.id);
        const bool shown = !bar.bar->isHidden();
        action->setCheckable(shown);
        action->setChecked(shown);
    }
}

void CMainFrame::RebuildRecentFiles(QMenu* menu, QAction* placeholder)
{
    auto slot = std::find_if(m_recentSlots.begin(), m_recentSlots.end(),
                             [menu](const RecentSlot& s) { return s.menu == menu; });
    for (QAction* entry : slot->entries) {
        menu->removeAction(entry);
        entry->deleteLater();
    }
    slot->entries.clear();
    const std::vector<std::string>& files = m_app.GetRecentFiles().GetFiles();
    placeholder->setVisible(files.empty());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const QString text = QString("&%1 %2").arg(i + 1).arg(
            QString::fromLocal8Bit(AbbreviatePath(files[i], kRecentFileMenuLength).c_str()));
        auto entry = new QAction(text, menu);
        entry->setStatusTip(QString::fromStdString(GetStatusPrompt(ID_FILE_MRU_FIRST)));
        const std::string path = files[i];
        connect(entry, &QAction::triggered, this, [this, path] { m_app.OpenDocumentFile(path); });
        menu->insertAction(placeholder, entry);
        slot->entries.append(entry);
    }
}

void CMainFrame::RebuildWindowList()
{
    for (QAction* entry : m_windowListActions) {
        m_windowMenu->removeAction(entry);
        entry->deleteLater();
    }
    m_windowListActions.clear();
    const QList<QMdiSubWindow*> windows = m_mdiArea->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) {
        return;
    }
    m_windowListActions.append(m_windowMenu->addSeparator());
    for (int i = 0; i < windows.size(); ++i) {
        QMdiSubWindow* window = windows[i];
        QAction* entry =
            m_windowMenu->addAction(QString("&%1 %2").arg(i + 1).arg(window->windowTitle()));
        // Only the active window has a mark; a checkable entry without one shows an empty box.
        const bool active = window == GetActiveFrame();
        entry->setCheckable(active);
        entry->setChecked(active);
        // A plain activation: the area maximizes the window only if the active one was.
        const QPointer<QMdiSubWindow> target = window;
        connect(entry, &QAction::triggered, this, [this, target] {
            if (target) {
                m_mdiArea->setActiveSubWindow(target);
            }
        });
        m_windowListActions.append(entry);
    }
}

void CMainFrame::OnCommand(int id)
{
    // The active view first: the view modes, colours and help.
    if (CVellumView* view = GetActiveView()) {
        if (id >= kFirstViewModeCommand && id < kFirstViewModeCommand + kViewModeCount) {
            return view->OnViewMode(id);
        }
        switch (id) {
        case ID_COLORS_SETCOLOR:
            return view->OnSetColor();
        case ID_COLORS_LOADCOLORS:
            return view->OnLoadColors();
        case ID_COLORS_SAVECOLORS:
            return view->OnSaveColors();
        case ID_HELP_VIEWHELP:
            return view->OnViewHelp();
        case ID_HELP_VIEWFORMAT:
            return view->OnViewMapFileFormat();
        case ID_FILE_SAVE:
            view->GetDocument()->DoFileSave();
            return;
        }
    }
    switch (id) {
    case ID_FILE_NEW:
        return m_app.OnFileNew();
    case ID_FILE_OPEN:
        return m_app.OnFileOpen();
    case ID_FILE_CLOSE:
        // Closes the active document: all of its windows.
        if (CVellumView* view = GetActiveView()) {
            const std::vector<CView*> views = view->GetDocument()->GetViews();
            for (CView* each : views) {
                each->parentWidget()->close();
            }
        }
        return;
    case ID_APP_EXIT:
        close();
        return;
    case ID_APP_ABOUT:
        return m_app.OnAppAbout();
    case ID_HELP_VIEWHELP:
        return OpenHelpFile("Help.txt");
    case ID_HELP_VIEWFORMAT:
        return OpenHelpFile("MapFileFormat.txt");
    case ID_VIEW_TOOLBAR:
        m_toolBar->setVisible(m_toolBar->isHidden());
        return UpdateBarMarks();
    case ID_VIEW_STATUS_BAR:
        statusBar()->setVisible(statusBar()->isHidden());
        return UpdateBarMarks();
    case ID_WINDOW_NEW:
        return m_app.OnWindowNew();
    case ID_WINDOW_CASCADE:
        return Cascade();
    case ID_WINDOW_TILE_HORZ:
        m_mdiArea->tileSubWindows();
        return;
    case ID_WINDOW_ARRANGE:
        return ArrangeIcons();
    default: // the pane commands: there are no panes to move between
        return;
    }
}

void CMainFrame::ArrangeIcons()
{
    // Minimized document windows line up along the bottom of the area.
    int x = 0;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
        if (window->isMinimized()) {
            window->move(x, m_mdiArea->viewport()->height() - window->height());
            x += window->width();
        }
    }
}

void CMainFrame::Cascade()
{
    // Back to front, so that the active window stays in front, furthest down and right.
    int step = 0;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::StackingOrder)) {
        auto frame = qobject_cast<CChildFrame*>(window);
        if (!frame || frame->isHidden() || frame->isMinimized()) {
            continue;
        }
        if (frame->isMaximized()) {
            frame->showNormal();
        }
        frame->setGeometry(CChildFrame::CascadePlace(m_mdiArea->maximumViewportSize(),
                                                     frame->CaptionHeight(), step++));
    }
}

void CMainFrame::ActivateNextWindow(bool previous)
{
    QList<QMdiSubWindow*> stack; // back to front
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isHidden()) {
            stack.append(window);
        }
    }
    QMdiSubWindow* active = GetActiveFrame();
    const qsizetype at = stack.indexOf(active);
    if (stack.size() < 2 || at < 0) {
        return;
    }
    const qsizetype count = stack.size();
    QMdiSubWindow* target = !previous                 ? stack[(at + count - 1) % count]
                            : stack.front() != active ? stack.front()
                                                      : stack.back();
    m_mdiArea->setActiveSubWindow(target);
    if (!previous) {
        active->lower();
    }
}

void CMainFrame::UpdateLockIndicators()
{
    const LockKeyState state = QueryLockKeys();
    const bool on[] = {state.caps, state.num, state.scroll};
    const char* texts[] = {"CAP", "NUM", "SCRL"};
    for (int i = 0; i < 3; ++i) {
        // A pane shows its text while its lock is on, and stays blank otherwise.
        m_lockLabels[i]->setText(state.known && on[i] ? texts[i] : "");
    }
}
