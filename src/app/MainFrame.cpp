#include "MainFrame.h"

#include "Artwork.h"
#include "ChildFrame.h"
#include "DroppedFiles.h"
#include "LockKeyPanes.h"
#include "RecentFileMenu.h"
#include "VellumApp.h"
#include "WindowListMenu.h"
#include "res/Resource.h"
#include "ui/HelpDocuments.h"
#include "ui/MapWnd.h"
#include "ui/VellumDoc.h"
#include "ui/VellumView.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <functional>

CMainFrame::CMainFrame(CVellumApp& app) : m_app(app), m_mdiArea(new QMdiArea(this))
{
    setWindowTitle(IDR_MAINFRAME_TITLE);
    setWindowIcon(ProgramIcon());
    setCentralWidget(m_mdiArea);
    setAcceptDrops(true);
    // Closing the active window brings back the one used before it.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this] {
        // The pane follows the pointer again from its next move.
        m_pointerPane->clear();
        UpdateFrame();
    });

    CreateActions();
    CreateMdiKeys();
    CreateStatusBar();
    CreateMenus();
    CreateToolBar();
    NameForAssistiveTechnology();
    ShowMenus(false);
    UpdateFrame();
}

void CMainFrame::CreateActions()
{
    for (const Command& command : GetCommands()) {
        // The recent-file placeholder is one grayed item per File menu, not a command.
        if (command.id == ID_FILE_MRU_FIRST) {
            continue;
        }
        auto action = new QAction(QString::fromUtf8(command.menuText), this);
        action->setStatusTip(QString::fromUtf8(command.statusPrompt));
        action->setToolTip(QString::fromUtf8(command.toolTip));
        action->setShortcuts(QKeySequence::listFromString(QString::fromUtf8(command.keys)));
        action->setEnabled(command.handler != nullptr);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        // Keys work whether or not a menu shows the command.
        addAction(action);
        m_actions[id] = action;
    }
}

void CMainFrame::CreateMdiKeys()
{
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
}

void CMainFrame::CreateStatusBar()
{
    // The message pane, the pointer pane, then Caps Lock, Num Lock and Scroll Lock. The pointer
    // pane stays while a prompt covers the message pane.
    auto message = new QLabel(AFX_IDS_IDLEMESSAGE);
    message->setObjectName("message");
    // A label aligns its text by the text's own direction: "Ready" starts at the window's start.
    message->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                          (message->isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    statusBar()->addWidget(message, 1);
    m_pointerPane = new QLabel;
    m_pointerPane->setObjectName("pointer");
    m_pointerPane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // Wide enough for the largest cell of a big map, so the bar does not jump as the pointer
    // moves.
    m_pointerPane->setMinimumWidth(
        m_pointerPane->fontMetrics().horizontalAdvance("x 99999, y 99999: ffffffff (4294967295)") +
        8);
    statusBar()->addPermanentWidget(m_pointerPane);
    new CLockKeyPanes(statusBar(), QueryLockKeys);
}

void CMainFrame::CreateMenus()
{
    const struct
    {
        MenuPlace place;
        const char* title;
        bool withDocumentOnly;
    } menuBar[] = {
        {MenuPlace::File, "&File", false},    {MenuPlace::View, "&View", false},
        {MenuPlace::Colors, "&Colors", true}, {MenuPlace::Window, "&Window", true},
        {MenuPlace::Help, "&Help", false},
    };
    QMenu* windowMenu = nullptr;
    for (const auto& menu : menuBar) {
        if (!menu.withDocumentOnly) {
            m_menusWithoutDocument.append(MakeMenu(menu.title, menu.place, false));
        }
        m_menusWithDocument.append(MakeMenu(menu.title, menu.place, true));
        if (menu.place == MenuPlace::Window) {
            windowMenu = m_menusWithDocument.back();
        }
    }
    new CWindowListMenu(windowMenu, m_mdiArea);
}

QMenu* CMainFrame::MakeMenu(const QString& title, MenuPlace place, bool documentOpen)
{
    auto menu = new QMenu(title, this);
    if (place == MenuPlace::View && documentOpen) {
        QMenu* modes = menu->addMenu("&ViewMode");
        for (const Command& command : GetCommands()) {
            if (command.menu == MenuPlace::ViewMode) {
                modes->addAction(GetAction(command.id));
            }
        }
        for (const Command& command : GetCommands()) {
            if (command.menu == MenuPlace::ViewWithDocument) {
                menu->addAction(GetAction(command.id));
            }
        }
        menu->addSeparator();
    }
    for (const Command& command : GetCommands()) {
        const bool shown = command.menu == place || (place == MenuPlace::File && documentOpen &&
                                                     command.menu == MenuPlace::FileWithDocument);
        if (!shown) {
            continue;
        }
        if (command.separatorBefore) {
            menu->addSeparator();
        }
        if (command.id == ID_FILE_MRU_FIRST) {
            new CRecentFileMenu(menu, command, m_app.GetRecentFiles(),
                                [this](const std::string& path) { m_app.OpenDocumentFile(path); });
        } else {
            menu->addAction(GetAction(command.id));
        }
    }
    return menu;
}

void CMainFrame::CreateToolBar()
{
    m_toolBar = new QToolBar("Standard", this);
    m_toolBar->setObjectName("toolbar");
    m_toolBar->setIconSize(QSize(kToolbarButtonWidth, kToolbarButtonHeight));
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    std::vector<const Command*> buttons;
    for (const Command& command : GetCommands()) {
        if (command.buttonImage != kNoButton) {
            buttons.push_back(&command);
        }
    }
    std::sort(buttons.begin(), buttons.end(),
              [](const Command* a, const Command* b) { return a->buttonImage < b->buttonImage; });
    for (const Command* button : buttons) {
        if (button->buttonGapBefore) {
            m_toolBar->addSeparator();
        }
        QAction* action = GetAction(button->id);
        action->setIcon(ToolbarIcon(button->buttonImage));
        m_toolBar->addAction(action);
    }
    addToolBar(Qt::TopToolBarArea, m_toolBar);
    // A floating toolbar closed with its own button loses its mark in View > Toolbar.
    connect(m_toolBar, &QToolBar::visibilityChanged, this, [this] {
        if (isVisible()) {
            UpdateBarMarks();
        }
    });
}

QAction* CMainFrame::GetAction(int commandId) const
{
    auto found = m_actions.find(commandId);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::ShowMenus(bool documentOpen)
{
    m_showsDocumentMenus = documentOpen;
    menuBar()->clear();
    for (QMenu* menu : documentOpen ? m_menusWithDocument : m_menusWithoutDocument) {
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
    CMapWnd* map = frame->GetView()->GetMapWnd();
    connect(map, &CMapWnd::PointerTextChanged, m_pointerPane, &QLabel::setText);
    connect(map, &CMapWnd::ViewModeChanged, this, [this] { UpdateZoomCommands(); });
    frame->ActivateFrame();
    UpdateFrame();
}

void CMainFrame::UpdateFrame()
{
    const CChildFrame* active = GetActiveFrame();
    const bool documentOpen = !m_mdiArea->subWindowList().isEmpty();
    if (documentOpen != m_showsDocumentMenus) {
        ShowMenus(documentOpen);
    }
    // Save and Close have their handler in the active document.
    GetAction(ID_FILE_SAVE)->setEnabled(active != nullptr);
    GetAction(ID_FILE_CLOSE)->setEnabled(active != nullptr);
    GetAction(ID_FILE_RELOAD)
        ->setEnabled(active && !active->GetView()->GetDocument()->GetPathName().empty());
    GetAction(ID_FILE_EXPORT_PICTURE)->setEnabled(active != nullptr);
    UpdateBarMarks();
    UpdateZoomCommands();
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

void CMainFrame::OnCommand(int commandId)
{
    const Command* command = FindCommand(commandId);
    if (command && command->handler) {
        (this->*command->handler)(commandId);
    }
}

void CMainFrame::OnFileNew(int)
{
    m_app.OnFileNew();
}

void CMainFrame::OnFileOpen(int)
{
    m_app.OnFileOpen();
}

void CMainFrame::OnFileClose(int)
{
    if (CVellumView* view = GetActiveView()) {
        const std::vector<CView*> views = view->GetDocument()->GetViews();
        for (CView* each : views) {
            each->parentWidget()->close();
        }
    }
}

void CMainFrame::OnFileSave(int)
{
    // The document handles it, so there is nothing to save without an active window.
    if (CVellumView* view = GetActiveView()) {
        view->GetDocument()->DoFileSave();
    }
}

void CMainFrame::OnFileReload(int)
{
    if (CVellumView* view = GetActiveView()) {
        view->GetDocument()->Reload();
    }
}

void CMainFrame::OnFileExportPicture(int)
{
    if (CVellumView* view = GetActiveView()) {
        view->OnExportPicture(m_app.GetWorkerPool());
    }
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (!DroppedFiles(event->mimeData()).empty()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    const std::vector<std::string> files = DroppedFiles(event->mimeData());
    if (files.empty()) {
        return;
    }
    event->acceptProposedAction();
    // Opened once the drop is over, so that an error box does not hold up the program it came
    // from.
    QTimer::singleShot(0, this, [this, files] {
        for (const std::string& file : files) {
            m_app.OpenDocumentFile(file);
        }
    });
}

void CMainFrame::OnAppExit(int)
{
    close();
}

void CMainFrame::OnAppAbout(int)
{
    m_app.OnAppAbout();
}

void CMainFrame::OnViewMode(int commandId)
{
    if (CVellumView* view = GetActiveView()) {
        view->OnViewMode(commandId);
    }
}

void CMainFrame::OnColors(int commandId)
{
    CVellumView* view = GetActiveView();
    if (!view) {
        return;
    }
    switch (commandId) {
    case ID_COLORS_SETCOLOR:
        return view->OnSetColor();
    case ID_COLORS_LOADCOLORS:
        return view->OnLoadColors();
    case ID_COLORS_SAVECOLORS:
        return view->OnSaveColors();
    }
}

void CMainFrame::OnViewHelp(int commandId)
{
    // The active view first; the main window serves while no document window is open.
    const bool format = commandId == ID_HELP_VIEWFORMAT;
    if (CVellumView* view = GetActiveView()) {
        return format ? view->OnViewMapFileFormat() : view->OnViewHelp();
    }
    OpenHelpFile(format ? "MapFileFormat.txt" : "Help.txt");
}

QMenu* CMainFrame::createPopupMenu()
{
    auto menu = new QMenu(this);
    menu->addAction(GetAction(ID_VIEW_TOOLBAR));
    menu->addAction(GetAction(ID_VIEW_STATUS_BAR));
    return menu;
}

void CMainFrame::OnToggleBar(int commandId)
{
    QWidget* bar = commandId == ID_VIEW_TOOLBAR ? static_cast<QWidget*>(m_toolBar) : statusBar();
    bar->setVisible(bar->isHidden());
    UpdateBarMarks();
}

void CMainFrame::OnWindowNew(int)
{
    m_app.OnWindowNew();
}

void CMainFrame::OnWindowTile(int)
{
    m_mdiArea->tileSubWindows();
}

void CMainFrame::OnWindowArrange(int)
{
    // Rows from the bottom up, each from the left edge (the right one when right to left): an
    // icon past the far edge could not be reached.
    const QSize area = m_mdiArea->viewport()->size();
    int x = 0;
    int bottom = area.height();
    for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
        if (!window->isMinimized()) {
            continue;
        }
        if (x > 0 && x + window->width() > area.width()) {
            x = 0;
            bottom -= window->height();
        }
        const QRect place(QPoint(x, bottom - window->height()), window->size());
        window->move(
            QStyle::visualRect(m_mdiArea->layoutDirection(), QRect(QPoint(0, 0), area), place)
                .topLeft());
        x += window->width();
    }
}

void CMainFrame::OnWindowCascade(int)
{
    std::vector<CChildFrame*> frames;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::StackingOrder)) {
        auto frame = qobject_cast<CChildFrame*>(window);
        if (frame && !frame->isHidden() && !frame->isMinimized()) {
            frames.push_back(frame);
        }
    }
    if (frames.empty()) {
        return;
    }
    const std::vector<QRect> places = CChildFrame::CascadePlaces(m_mdiArea->maximumViewportSize(),
                                                                 frames.front()->CaptionHeight(),
                                                                 static_cast<int>(frames.size()));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        if (frames[i]->isMaximized()) {
            frames[i]->showNormal();
        }
        frames[i]->setGeometry(places[i]);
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

void CMainFrame::OnZoom(int commandId)
{
    if (CVellumView* view = GetActiveView()) {
        view->GetMapWnd()->ZoomAtCentre(commandId == ID_VIEW_ZOOMIN ? 1 : -1);
    }
}

void CMainFrame::UpdateZoomCommands()
{
    const CVellumView* view = GetActiveView();
    const CMapWnd* map = view ? view->GetMapWnd() : nullptr;
    GetAction(ID_VIEW_ZOOMIN)->setEnabled(map && map->CanZoom(1));
    GetAction(ID_VIEW_ZOOMOUT)->setEnabled(map && map->CanZoom(-1));
}

void CMainFrame::NameForAssistiveTechnology()
{
    m_toolBar->setAccessibleName("Toolbar");
    for (const Command& command : GetCommands()) {
        if (command.buttonImage == kNoButton) {
            continue;
        }
        // The tooltip; Print has none, so its button is named after its command.
        const char* name = *command.toolTip ? command.toolTip : kPrintButtonName;
        m_toolBar->widgetForAction(GetAction(command.id))->setAccessibleName(name);
    }
    statusBar()->setAccessibleName("Status bar");
    statusBar()->findChild<QLabel*>("message")->setAccessibleName("Message");
    m_pointerPane->setAccessibleName("Cell under the pointer");
}
