#include "CommandTable.h"

#include "MainFrame.h"
#include "render/ViewModes.h"
#include "res/Resource.h"

#include <algorithm>

namespace {

using M = MenuPlace;
using F = CMainFrame;

// The view-mode submenu lists the modes in mode order; the active view handles them all.
void AppendViewModeCommands(std::vector<Command>& commands)
{
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        commands.push_back({kViewModes[mode].commandId, M::ViewMode, false,
                            kViewModes[mode].menuText, "", "", "", kNoButton, false,
                            &F::OnViewMode});
    }
}

std::vector<Command> MakeCommands()
{
    // clang-format off
    std::vector<Command> commands = {
        // id                  menu                sep.   menu text          keys
        //     status prompt
        //     tooltip             button gap    handler
        {ID_FILE_NEW,          M::File,             false, "&New",            "Ctrl+N",
            "Create a new document",
            "New",             0, false,     &F::OnFileNew},
        {ID_FILE_OPEN,         M::File,             false, "&Open...",        "Ctrl+O",
            "Open an existing document",
            "Open",            1, false,     &F::OnFileOpen},
        {ID_FILE_CLOSE,        M::FileWithDocument, false, "&Close",          "",
            "Close the active document",
            "Close",           kNoButton, false, &F::OnFileClose},
        {ID_FILE_RELOAD,       M::FileWithDocument, false, "&Reload",         "F5",
            "Read the active document's file again",
            "Reload",          kNoButton, false, &F::OnFileReload},
        {ID_FILE_EXPORT_PICTURE, M::FileWithDocument, true, "&Export Picture...", "Ctrl+E",
            "Write the active window's map as a PNG picture",
            "Export Picture",  kNoButton, false, &F::OnFileExportPicture},
        {ID_FILE_MRU_FIRST,    M::File,             true,  "Recent File",     "",
            "Open this document",
            "",                kNoButton, false, nullptr},
        {ID_APP_EXIT,          M::File,             true,  "E&xit",           "",
            "Quit the application; prompts to save documents",
            "Exit",            kNoButton, false, &F::OnAppExit},
        {ID_FILE_SAVE,         M::None,             false, "",                "Ctrl+S",
            "Save the active document",
            "Save",            2, false,     &F::OnFileSave},
        {ID_FILE_PRINT,        M::None,             false, "",                "",
            "",
            "",                6, true,      nullptr},
        {ID_EDIT_UNDO,         M::None,             false, "",                "Ctrl+Z; Alt+Backspace",
            "",
            "",                kNoButton, false, nullptr},
        {ID_EDIT_CUT,          M::None,             false, "",                "Ctrl+X; Shift+Del",
            "Cut the selection and put it on the Clipboard",
            "Cut",             3, true,      nullptr},
        // The window's picture, as Export Picture writes it.
        {ID_EDIT_COPY,         M::Edit,             false, "&Copy",           "Ctrl+C; Ctrl+Ins",
            "Copy the selection and put it on the Clipboard",
            "Copy",            4, false,     &F::OnEditCommand},
        {ID_EDIT_COPY_CELL,    M::Edit,             false, "Copy C&ell",      "Ctrl+Shift+C",
            "Copy the text of the cell under the pointer, or of the cell cursor",
            "Copy Cell",       kNoButton, false, &F::OnEditCommand},
        {ID_EDIT_FIND,         M::Edit,             true,  "&Find Value...",  "Ctrl+F",
            "Mark the cells of a value, or of a range of values",
            "Find Value",      kNoButton, false, &F::OnEditCommand},
        {ID_EDIT_FIND_NEXT,    M::Edit,             false, "Find &Next",      "F3",
            "Go to the next cell of the value marked",
            "Find Next",       kNoButton, false, &F::OnEditCommand},
        {ID_EDIT_FIND_PREVIOUS, M::Edit,            false, "Find &Previous",  "Shift+F3",
            "Go to the previous cell of the value marked",
            "Find Previous",   kNoButton, false, &F::OnEditCommand},
        {ID_EDIT_PASTE,        M::None,             false, "",                "Ctrl+V; Shift+Ins",
            "Insert Clipboard contents",
            "Paste",           5, false,     nullptr},
        {ID_NEXT_PANE,         M::None,             false, "",                "F6",
            "",
            "",                kNoButton, false, &F::OnSwitchPane},
        {ID_PREV_PANE,         M::None,             false, "",                "Shift+F6",
            "",
            "",                kNoButton, false, &F::OnSwitchPane},
        // Disabled where the active window has no larger or no smaller step.
        {ID_VIEW_ZOOMIN,       M::ViewWithDocument, false, "Zoom &In",        "Ctrl++; Ctrl+=",
            "Show the map in the next larger mode of its kind, then magnified",
            "Zoom In",         kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_ZOOMOUT,      M::ViewWithDocument, false, "Zoom &Out",       "Ctrl+-",
            "Show the map in the next smaller mode of its kind, then reduced",
            "Zoom Out",        kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_ZOOM,         M::ViewWithDocument, false, "&Zoom...",        "",
            "Show the map at a scale typed in per cent",
            "Zoom",            kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_FIT,          M::ViewWithDocument, false, "&Fit to Window",  "Ctrl+/",
            "Show the whole map in the window",
            "Fit to Window",   kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_NORMAL_SIZE,  M::ViewWithDocument, false, "&Normal Size",    "Ctrl+0",
            "Show the map at 100 % in its mode",
            "Normal Size",     kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_GOTO_CELL,    M::ViewWithDocument, true,  "&Go to Cell...",  "Ctrl+G",
            "Scroll to a cell given by its column and row",
            "Go to Cell",      kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_SHOW_GRID,    M::ViewWithDocument, false, "Show Gri&d",      "",
            "Show or hide the lines between the cells",
            "Show Grid",       kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_CELL_CURSOR,  M::ViewWithDocument, false, "&Cell Cursor",    "",
            "Show or hide a cell cursor that the arrow keys move",
            "Cell Cursor",     kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_TOOLBAR,      M::View,             false, "&Toolbar",        "",
            "Show or hide the toolbar",
            "Toggle ToolBar",  kNoButton, false, &F::OnToggleBar},
        {ID_VIEW_STATUS_BAR,   M::View,             false, "&Status Bar",     "",
            "Show or hide the status bar",
            "Toggle StatusBar", kNoButton, false, &F::OnToggleBar},
        {ID_VIEW_FULL_SCREEN,  M::View,             true,  "F&ull Screen",    "F11",
            "Show the main window over the whole screen",
            "Full Screen",     kNoButton, false, &F::OnFullScreen},
        {ID_VIEW_OVERVIEW,     M::View,             false, "Ove&rview",       "",
            "Show or hide the overview of the whole map",
            "Overview",        kNoButton, false, &F::OnToggleDock},
        {ID_VIEW_LEGEND,       M::View,             false, "&Legend",         "",
            "Show or hide the legend of the values in the map",
            "Legend",          kNoButton, false, &F::OnToggleDock},
        {ID_COLORS_SETCOLOR,   M::Colors,           false, "Set Color...",    "",
            "",
            "",                kNoButton, false, &F::OnColors},
        {ID_COLORS_LOADCOLORS, M::Colors,           true,  "Load Colors...",  "",
            "",
            "",                kNoButton, false, &F::OnColors},
        {ID_COLORS_SAVECOLORS, M::Colors,           false, "Save Colors...",  "",
            "",
            "",                kNoButton, false, &F::OnColors},
        {ID_WINDOW_NEW,        M::Window,           false, "&New Window",     "",
            "Open another window for the active document",
            "New Window",      kNoButton, false, &F::OnWindowNew},
        {ID_WINDOW_CASCADE,    M::Window,           false, "&Cascade",        "",
            "Arrange windows so they overlap",
            "Cascade Windows", kNoButton, false, &F::OnWindowCascade},
        {ID_WINDOW_TILE_HORZ,  M::Window,           false, "&Tile",           "",
            "Arrange windows as non-overlapping tiles",
            "Tile Windows",    kNoButton, false, &F::OnWindowTile},
        {ID_WINDOW_ARRANGE,    M::Window,           false, "&Arrange Icons",  "",
            "Arrange icons at the bottom of the window",
            "Arrange Icons",   kNoButton, false, &F::OnWindowArrange},
        {ID_HELP_VIEWHELP,     M::Help,             false, "View Help.txt",   "",
            "",
            "",                kNoButton, false, &F::OnViewHelp},
        {ID_HELP_VIEWFORMAT,   M::Help,             false, "View MapFileFormat.txt", "",
            "",
            "",                kNoButton, false, &F::OnViewHelp},
        {ID_APP_ABOUT,         M::Help,             true,  "&About Vellum...", "",
            "Display program information, version number and copyright",
            "About",           7, true,      &F::OnAppAbout},
    };
    // clang-format on
    AppendViewModeCommands(commands);
    return commands;
}

} // namespace

const std::vector<Command>& GetCommands()
{
    static const std::vector<Command> commands = MakeCommands();
    return commands;
}

const Command* FindCommand(int commandId)
{
    const std::vector<Command>& commands = GetCommands();
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [commandId](const Command& c) { return c.id == commandId; });
    return found == commands.end() ? nullptr : &*found;
}
