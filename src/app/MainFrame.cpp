/*
 * Builds the main window around an MDI area and ties its parts together. The command table yields
 * one shared QAction per command, apart from the recent-file entry; a triggered action goes
 * through OnCommand to the handler the table names, which hands the work to the active view, the
 * application or a helper object. In the other direction, activating, adding or destroying a
 * document window runs UpdateFrame, which works out menus, enabled commands, marks and title
 * afresh from the area's present state. Menus, toolbar and updates look actions up by id, so
 * CreateActions must run before them.
 */
#include "MainFrame.h"

#include "Artwork.h"
#include "ChildFrame.h"
#include "CopyCommands.h"
#include "DroppedFiles.h"
#include "FindBar.h"
#include "FullScreen.h"
#include "LegendDock.h"
#include "LockKeyPanes.h"
#include "MapCommands.h"
#include "MenuBarKey.h"
#include "OverviewDock.h"
#include "RecentFileMenu.h"
#include "StatusPane.h"
#include "ToolbarIconSize.h"
#include "VellumApp.h"
#include "WindowArrangement.h"
#include "WindowListMenu.h"
#include "WindowMessages.h"
#include "ZoomPane.h"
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
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>

#include <algorithm>
#include <functional>

CMainFrame::CMainFrame(CVellumApp& app)
    : m_app(app), m_mdiArea(new QMdiArea(this)), m_arrangement(new CWindowArrangement(m_mdiArea)),
      m_mapCommands(std::make_unique<CMapCommands>(this, [this] { return GetActiveMapWnd(); }))
{
    // This already reaches changeEvent and from there FrameTitle, which asks m_mdiArea for its
    // current window. The area must therefore exist before the first title is set, as it does from
    // the initializer list.
    setWindowTitle(IDR_MAINFRAME_TITLE);
    setWindowIcon(ProgramIcon());
    setCentralWidget(m_mdiArea);
    setAcceptDrops(true);
    // Closing the active window brings back the one used before it.
    m_mdiArea->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // Before the frame's own handling of an activation, so that the window's messages are
    // settled first.
    m_messages = new CWindowMessages(m_mdiArea, statusBar());
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow*) {
        // The pane names the cell under the pointer in the window now active, if any.
        m_pointerPane->SetText(QString());
        if (CMapWnd* map = GetActiveMapWnd()) {
            map->ReadPointer();
        }
        UpdateFrame();
    });

    m_fullScreen = new CFullScreen(*this);
    connect(m_fullScreen, &CFullScreen::changed, this, [this] { UpdateBarMarks(); });
    // The legend shows from the first start on, the overview when asked for.
    m_legend = new CLegendDock(this);
    addDockWidget(Qt::RightDockWidgetArea, m_legend);
    m_overview = new COverviewDock(this);
    addDockWidget(Qt::RightDockWidgetArea, m_overview);
    m_overview->hide();
    // Connected after the overview was hidden above: UpdateBarMarks needs the actions, which
    // CreateActions makes further down, so no dock may change its visibility between here and
    // there.
    for (QDockWidget* dock :
         {static_cast<QDockWidget*>(m_legend), static_cast<QDockWidget*>(m_overview)}) {
        connect(dock, &QDockWidget::visibilityChanged, this, [this] { UpdateBarMarks(); });
    }
    m_copyCommands = std::make_unique<CCopyCommands>(
        this, [this] { return GetActiveMapWnd(); },
        [this] {
            // Without an active view the title is empty.
            const CVellumView* view = GetActiveView();
            return view ? view->GetDocument()->GetTitle() : std::string();
        },
        app.GetWorkerPool());
    m_findBar = new CFindBar(
        [this] { return GetActiveMapWnd(); },
        [this](const QString& text) { ShowWindowMessage(GetActiveFrame(), text); }, this);
    addToolBar(Qt::BottomToolBarArea, m_findBar);

    // Actions come first because the menus and the toolbar fetch them by id. The panes must exist
    // before UpdateFrame writes to the zoom pane, and the toolbar before its buttons can be named.
    CreateActions();
    m_arrangement->AddKeys(this);
    new CMenuBarKey(*this);
    CreateStatusBar();
    CreateMenus();
    CreateToolBar();
    NameForAssistiveTechnology();
    // Called directly because UpdateFrame swaps the menus only when the flag differs. With no
    // window open the flag is false from the start, and the menu bar would stay empty.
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
        // The view mode texts are taken from the table as they are; the other menu texts go
        // through CommandText.
        const QString text = command.menu == MenuPlace::ViewMode
                                 ? QString::fromUtf8(command.menuText)
                                 : CommandText(command.menuText);
        auto action = new QAction(text, this);
        action->setStatusTip(CommandText(command.statusPrompt));
        action->setToolTip(CommandText(command.toolTip));
        // One table entry can hold several key sequences separated by semicolons: "Ctrl+C;
        // Ctrl+Ins" would give the action two shortcuts.
        action->setShortcuts(QKeySequence::listFromString(QString::fromUtf8(command.keys)));
        // A command without a handler stays grayed. For the commands that depend on the active
        // window, UpdateFrame and CMapCommands::Update set the state again later.
        action->setEnabled(command.handler != nullptr);
        const int id = command.id;
        connect(action, &QAction::triggered, this, [this, id] { OnCommand(id); });
        // Keys work whether or not a menu shows the command.
        addAction(action);
        m_actions[id] = action;
    }
}

void CMainFrame::CreateStatusBar()
{
    // The message pane, the zoom pane, the pointer pane, then Caps Lock, Num Lock and Scroll
    // Lock. The message pane shows the bar's messages itself, so that assistive technology reads
    // them: a pane added as the bar's own would be hidden under each message it paints. However
    // long a message, the pane keeps the width it is given.
    auto message = new CStatusPane("message", tr("Message"), QString());
    const QString idle = tr("Ready");
    message->SetText(idle);
    message->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addPermanentWidget(message, 1);
    // The signal carries an empty text when a message is cleared or its time runs out, and the
    // idle text then takes its place.
    connect(
        statusBar(), &QStatusBar::messageChanged, message,
        [message, idle](const QString& text) { message->SetText(text.isEmpty() ? idle : text); });
    // Sized for the largest cell of a big map, so the bar does not jump as the pointer moves.
    m_pointerPane = new CStatusPane("pointer", tr("Cell under the pointer"),
                                    "x 99999, y 99999: ffffffff (4294967295)");
    m_zoomPane = new CZoomPane;
    // Goes through OnCommand, so that a double click runs the same handler as the menu item.
    connect(m_zoomPane, &CZoomPane::doubleClicked, this, [this] { OnCommand(ID_VIEW_ZOOM); });
    statusBar()->addPermanentWidget(m_zoomPane);
    statusBar()->addPermanentWidget(m_pointerPane);
    // Not kept in a member: the object makes itself a child of the bar and is deleted with it.
    new CLockKeyPanes(statusBar(), QueryLockKeys);
}

// Makes both menu sets once; ShowMenus later just swaps them. Of the six entries, File, View and
// Help are made for each set, while Edit, Colors and Window exist only with a document, which
// gives three menus without one and six with one.
void CMainFrame::CreateMenus()
{
    const struct
    {
        MenuPlace place;
        const char* title;
        bool withDocumentOnly;
    } menuBar[] = {
        {MenuPlace::File, QT_TR_NOOP("&File"), false},
        {MenuPlace::Edit, QT_TR_NOOP("&Edit"), true},
        {MenuPlace::View, QT_TR_NOOP("&View"), false},
        {MenuPlace::Colors, QT_TR_NOOP("&Colors"), true},
        {MenuPlace::Window, QT_TR_NOOP("&Window"), true},
        {MenuPlace::Help, QT_TR_NOOP("&Help"), false},
    };
    QMenu* windowMenu = nullptr;
    for (const auto& menu : menuBar) {
        if (!menu.withDocumentOnly) {
            m_menusWithoutDocument.append(MakeMenu(tr(menu.title), menu.place, false));
        }
        m_menusWithDocument.append(MakeMenu(tr(menu.title), menu.place, true));
        if (menu.place == MenuPlace::Window) {
            windowMenu = m_menusWithDocument.back();
        }
    }
    // The Window menu is made only for the document set, so the pointer was filled by the table's
    // Window entry. Dropping that entry would pass null here.
    new CWindowListMenu(windowMenu, m_mdiArea);
}

// Fills one menu with the table's commands for its place, in table order. With a document open,
// File also takes the FileWithDocument commands where they stand in the table, and View starts
// with the mode submenu and the ViewWithDocument commands. The actions are shared between the two
// sets, so enabling or marking one shows in both.
QMenu* CMainFrame::MakeMenu(const QString& title, MenuPlace place, bool documentOpen)
{
    auto menu = new QMenu(title, this);
    if (place == MenuPlace::View && documentOpen) {
        QMenu* modes = menu->addMenu(tr("&ViewMode"));
        for (const Command& command : GetCommands()) {
            if (command.menu == MenuPlace::ViewMode) {
                modes->addAction(GetAction(command.id));
            }
        }
        for (const Command& command : GetCommands()) {
            if (command.menu == MenuPlace::ViewWithDocument) {
                if (command.separatorBefore) {
                    menu->addSeparator();
                }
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
        // This entry has no action, as CreateActions skips it, so GetAction would return null for
        // it. Each File menu gets its own list object instead.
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
    m_toolBar = new QToolBar(tr("Standard"), this);
    m_toolBar->setObjectName("toolbar");
    new CToolbarIconSize(*m_toolBar);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    // Pointers into the command table, sorted by image number, so that the buttons can stand in
    // another order than the menu items: images 2, 0, 1 in the table become 0, 1, 2 on the bar.
    // Commands with the same image number would have no fixed order, since std::sort is not
    // stable.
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
        // The signal also comes when the whole main window is hidden and takes the toolbar along.
        // That says nothing about the toolbar's own setting, so the marks are left alone.
        if (isVisible()) {
            UpdateBarMarks();
        }
    });
}

// Returns null for an id without an action, which includes the recent-file placeholder. Most
// callers use the result unchecked, so an id named in the code must also stand in the command
// table.
QAction* CMainFrame::GetAction(int commandId) const
{
    auto found = m_actions.find(commandId);
    return found == m_actions.end() ? nullptr : found->second;
}

void CMainFrame::ShowMenus(bool documentOpen)
{
    m_showsDocumentMenus = documentOpen;
    // Clearing takes the menus off the bar without deleting them: they are children of the frame
    // and are put back at the next change.
    menuBar()->clear();
    for (QMenu* menu : documentOpen ? m_menusWithDocument : m_menusWithoutDocument) {
        menuBar()->addMenu(menu);
    }
}

void CMainFrame::ShowDocumentMessage(const CDocument* document, const QString& text)
{
    m_messages->ShowDocumentMessage(document, text);
}

void CMainFrame::ShowWindowMessage(CChildFrame* frame, const QString& text)
{
    m_messages->ShowWindowMessage(frame, text);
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
    // The document windows and the docks go after this object's own members: they must not call
    // back.
    m_mdiArea->disconnect(this);
    m_overview->disconnect(this);
    m_legend->disconnect(this);
    m_fullScreen->disconnect(this);
    // Child widgets are deleted in the QWidget destructor, before QObject would drop the
    // connections to this object. A document window destroyed then would still run the lambdas of
    // AddFrame, which use members already gone.
    for (QMdiSubWindow* window : m_mdiArea->subWindowList()) {
        window->disconnect(this);
    }
}

// Connects a new document window to the frame. The frame must already have its view and map
// window, since both are used here unchecked.
void CMainFrame::AddFrame(CChildFrame* frame)
{
    m_mdiArea->addSubWindow(frame);
    connect(frame, &QMdiSubWindow::windowStateChanged, this, [this] { UpdateFrameTitle(); });
    connect(frame, &QWidget::windowTitleChanged, this, [this] { UpdateFrameTitle(); });
    // UpdateFrame picks the menu set by whether the window list is empty. Run at once, it could
    // still count the dying window and keep the document menus after the last one closed.
    connect(frame, &QObject::destroyed, this, [this] {
        // The frame is gone from the area once control returns to the event loop.
        QTimer::singleShot(0, this, [this] { UpdateFrame(); });
    });
    CMapWnd* map = frame->GetView()->GetMapWnd();
    // The maps of all windows write to this one pane, which is why it is blanked and read again
    // when another window becomes active.
    connect(map, &CMapWnd::PointerTextChanged, m_pointerPane, &CStatusPane::SetText);
    connect(map, &CMapWnd::ZoomChanged, this, [this] { UpdateMapCommands(); });
    connect(map, &CMapWnd::StatusMessage, this,
            [this, frame](const QString& text) { ShowWindowMessage(frame, text); });
    connect(map, &CMapWnd::MarkingEnded, statusBar(), &QStatusBar::clearMessage);
    frame->ActivateFrame();
    // Activation may already have led to an update through subWindowActivated. A second one does
    // no harm, because each value is set from the present state and not toggled.
    UpdateFrame();
}

void CMainFrame::UpdateFrame()
{
    const CChildFrame* active = GetActiveFrame();
    // Taken from the window list, not from the active window: the document menus stay as long as
    // any window exists, even if none is current.
    const bool documentOpen = !m_mdiArea->subWindowList().isEmpty();
    if (documentOpen != m_showsDocumentMenus) {
        ShowMenus(documentOpen);
    }
    // Save and Close have their handler in the active document.
    GetAction(ID_FILE_SAVE)->setEnabled(active != nullptr);
    GetAction(ID_FILE_CLOSE)->setEnabled(active != nullptr);
    // A document without a path has no file to read again, so a new, unsaved one leaves Reload
    // grayed.
    GetAction(ID_FILE_RELOAD)
        ->setEnabled(active && !active->GetView()->GetDocument()->GetPathName().empty());
    GetAction(ID_FILE_EXPORT_PICTURE)->setEnabled(active != nullptr);
    UpdateBarMarks();
    UpdateMapCommands();
    // Both docks are told on each update, also with null when no document window is active.
    m_overview->Follow(GetActiveMapWnd());
    m_legend->Follow(GetActiveMapWnd());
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
    // Setting the title raises a WindowTitleChange event, and changeEvent calls this method again.
    // The comparison ends that loop: the second call finds the title already right and stops.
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
    } bars[] = {{ID_VIEW_TOOLBAR, m_toolBar},
                {ID_VIEW_STATUS_BAR, statusBar()},
                {ID_VIEW_OVERVIEW, m_overview},
                {ID_VIEW_LEGEND, m_legend}};
    // Sets the mark from the real state instead of flipping it. A click on a checkable item
    // changes its mark by itself before the handler runs, and this puts it right afterwards.
    auto mark = [this](int id, bool on) {
        // A checkable item that is not checked would show an empty box.
        QAction* action = GetAction(id);
        action->setCheckable(on);
        action->setChecked(on);
    };
    for (const auto& bar : bars) {
        // Asks isHidden, not isVisible: a bar counts as not visible while the main window itself
        // is not shown, as during the constructor, and would lose its mark though it is switched
        // on.
        mark(bar.id, !bar.bar->isHidden());
    }
    mark(ID_VIEW_FULL_SCREEN, m_fullScreen->IsOn());
}

void CMainFrame::OnCommand(int commandId)
{
    const Command* command = FindCommand(commandId);
    // The id is passed on, so that one handler can serve several commands, as OnColors and
    // OnMapCommand do.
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
        // A copy of the list: closing a window may take its view out of the document, and the loop
        // must not walk a list that changes under it.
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
    // A drag that is not accepted here brings no drop event, so the pointer shows the refusal
    // while still over the window.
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
    // Other ids fall through and do nothing.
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
    // A new menu for each call, because Qt hands its ownership to the caller. The actions still
    // belong to the frame, so they carry their current marks.
    auto menu = new QMenu(this);
    for (int id : {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, ID_VIEW_OVERVIEW, ID_VIEW_LEGEND}) {
        menu->addAction(GetAction(id));
    }
    return menu;
}

void CMainFrame::OnToggleBar(int commandId)
{
    QWidget* bar = commandId == ID_VIEW_TOOLBAR ? static_cast<QWidget*>(m_toolBar) : statusBar();
    // Turns the state round: a hidden bar gives true and is shown, a shown one gives false and is
    // hidden. The marks are updated by hand, as no signal of the status bar is connected to them.
    bar->setVisible(bar->isHidden());
    UpdateBarMarks();
}

void CMainFrame::OnWindowNew(int)
{
    m_app.OnWindowNew();
}

void CMainFrame::OnWindowTile(int)
{
    m_arrangement->Tile();
}

void CMainFrame::OnWindowArrange(int)
{
    m_arrangement->ArrangeIcons();
}

void CMainFrame::OnWindowCascade(int)
{
    m_arrangement->Cascade();
}

// Looked up afresh on each call. The map commands, the copy commands and the find bar hold this as
// a callback, so they follow the active window without being told of a change.
CMapWnd* CMainFrame::GetActiveMapWnd() const
{
    const CVellumView* view = GetActiveView();
    return view ? view->GetMapWnd() : nullptr;
}

QLabel* CMainFrame::GetZoomPane() const
{
    return m_zoomPane;
}

void CMainFrame::OnMapCommand(int commandId)
{
    m_mapCommands->Run(commandId);
    // Of the map's signals only ZoomChanged leads to this update. Switching the grid or the cell
    // cursor changes marks too, so the update follows every command.
    UpdateMapCommands();
}

void CMainFrame::UpdateMapCommands()
{
    m_mapCommands->Update([this](int id) { return GetAction(id); });
    const CMapWnd* map = GetActiveMapWnd();
    m_zoomPane->SetText(map ? map->GetZoomText() : QString());
}

void CMainFrame::OnFullScreen(int)
{
    m_fullScreen->Toggle();
}

void CMainFrame::OnToggleDock(int commandId)
{
    QDockWidget* dock = commandId == ID_VIEW_LEGEND ? static_cast<QDockWidget*>(m_legend)
                                                    : static_cast<QDockWidget*>(m_overview);
    dock->setVisible(dock->isHidden());
    UpdateBarMarks();
}

void CMainFrame::OnEditCommand(int commandId)
{
    switch (commandId) {
    case ID_EDIT_COPY:
        return m_copyCommands->CopyPicture();
    case ID_EDIT_COPY_CELL:
        // The text to copy from is what the pointer pane shows at this moment. When CopyCell
        // reports false, the user gets a message instead of silence.
        if (!m_copyCommands->CopyCell(m_pointerPane->text())) {
            ShowWindowMessage(GetActiveFrame(),
                              tr("No cell to copy: point at one, or move the cell cursor."));
        }
        return;
    case ID_EDIT_FIND:
        return m_findBar->Open();
    case ID_EDIT_FIND_NEXT:
        return m_findBar->FindNext(1);
    case ID_EDIT_FIND_PREVIOUS:
        return m_findBar->FindNext(-1);
    }
}

void CMainFrame::NameForAssistiveTechnology()
{
    m_toolBar->setAccessibleName(tr("Toolbar"));
    for (const Command& command : GetCommands()) {
        if (command.buttonImage == kNoButton) {
            continue;
        }
        // The tooltip; Print has none, so its button is named after its command.
        const QString name = *command.toolTip ? CommandText(command.toolTip) : tr("Print");
        // The button exists only once its action is on the toolbar. Hence this method runs after
        // CreateToolBar and skips the commands without an image, for which there is no widget.
        m_toolBar->widgetForAction(GetAction(command.id))->setAccessibleName(name);
    }
    statusBar()->setAccessibleName(tr("Status bar"));
}
