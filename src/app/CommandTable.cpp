/*
 * Builds the command table once and answers lookups in it. Make lists the fixed commands row by
 * row and has the view modes appended from kViewModes; GetCommands keeps the result for the whole
 * run, and FindCommand searches that same vector. The texts are stored in English and merely
 * marked for translation; CommandText looks one up at the moment it is shown. Row order and image
 * numbers carry meaning: the first orders the menus, the second the toolbar.
 */
#include "CommandTable.h"

#include "MainFrame.h"
#include "render/ViewModes.h"
#include "res/Resource.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

// The context in which the table's texts are translated.
class CommandTable
{
    // Gives the class a static tr that looks texts up under the context "CommandTable". The
    // translation tools file each QT_TR_NOOP text under the class whose member function contains
    // it, so the rows have to stay inside a member of this class. In a free function they would be
    // filed elsewhere, and CommandText would find no translation and show the English. The macro
    // ends in a private section, hence the public: that follows.
    Q_DECLARE_TR_FUNCTIONS(CommandTable)

public:
    // Returns a new vector at each call. Callers go through GetCommands instead, since a pointer
    // to a row is of lasting use only into the vector kept there.
    static std::vector<Command> Make();
};

using M = MenuPlace;
using F = CMainFrame;

// The view-mode submenu lists the modes in mode order; the active view handles them all.
void AppendViewModeCommands(std::vector<Command>& commands)
{
    // The mode number is the index into kViewModes, so the order of that array is the order of the
    // submenu, and a mode added there gets its menu item without a change here.
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        // All modes share one handler, which tells them apart by the command id it is passed. The
        // menu text goes in without QT_TR_NOOP because it is shown untranslated, and the row
        // stores just the pointer, so the text must live as long as the table. The empty strings
        // are the keys, the status prompt and the tooltip.
        commands.push_back({kViewModes[mode].commandId, M::ViewMode, false,
                            kViewModes[mode].menuText, "", "", "", kNoButton, false,
                            &F::OnViewMode});
    }
}

// Each row fills the fields of Command by position, and four of them in sequence are plain
// strings, so two swapped texts still compile. Buttons follow their image numbers, not the rows:
// Print stands right after Save here, but its image 6 puts it between Paste (5) and About (7).
// With the gaps before Cut, Print and About, the toolbar reads New Open Save, Cut Copy Paste,
// Print, About. A row with a button but a null handler, such as Cut, still takes its place there,
// disabled.
std::vector<Command> CommandTable::Make()
{
    // clang-format off
    std::vector<Command> commands = {
        // id, menu, separator before, menu text, keys,
        //     status prompt,
        //     tooltip, button image, gap before the button, handler
        {ID_FILE_NEW, M::File, false, QT_TR_NOOP("&New"), "Ctrl+N",
            QT_TR_NOOP("Create a new document"),
            QT_TR_NOOP("New"), 0, false, &F::OnFileNew},
        {ID_FILE_OPEN, M::File, false, QT_TR_NOOP("&Open..."), "Ctrl+O",
            QT_TR_NOOP("Open an existing document"),
            QT_TR_NOOP("Open"), 1, false, &F::OnFileOpen},
        {ID_FILE_CLOSE, M::FileWithDocument, false, QT_TR_NOOP("&Close"), "",
            QT_TR_NOOP("Close the active document"),
            QT_TR_NOOP("Close"), kNoButton, false, &F::OnFileClose},
        {ID_FILE_RELOAD, M::FileWithDocument, false, QT_TR_NOOP("&Reload"), "F5",
            QT_TR_NOOP("Read the active document's file again"),
            QT_TR_NOOP("Reload"), kNoButton, false, &F::OnFileReload},
        {ID_FILE_EXPORT_PICTURE, M::FileWithDocument, true, QT_TR_NOOP("&Export Picture..."),
            "Ctrl+E",
            QT_TR_NOOP("Write the active window's map as a PNG picture"),
            QT_TR_NOOP("Export Picture"), kNoButton, false, &F::OnFileExportPicture},
        {ID_FILE_MRU_FIRST, M::File, true, QT_TR_NOOP("Recent File"), "",
            QT_TR_NOOP("Open this document"),
            "", kNoButton, false, nullptr},
        {ID_APP_EXIT, M::File, true, QT_TR_NOOP("E&xit"), "",
            QT_TR_NOOP("Quit the application; prompts to save documents"),
            QT_TR_NOOP("Exit"), kNoButton, false, &F::OnAppExit},
        {ID_FILE_SAVE, M::None, false, "", "Ctrl+S",
            QT_TR_NOOP("Save the active document"),
            QT_TR_NOOP("Save"), 2, false, &F::OnFileSave},
        {ID_FILE_PRINT, M::None, false, "", "",
            "",
            "", 6, true, nullptr},
        {ID_EDIT_UNDO, M::None, false, "", "Ctrl+Z; Alt+Backspace",
            "",
            "", kNoButton, false, nullptr},
        {ID_EDIT_CUT, M::None, false, "", "Ctrl+X; Shift+Del",
            QT_TR_NOOP("Cut the selection and put it on the Clipboard"),
            QT_TR_NOOP("Cut"), 3, true, nullptr},
        // The window's picture, as Export Picture writes it.
        {ID_EDIT_COPY, M::Edit, false, QT_TR_NOOP("&Copy"), "Ctrl+C; Ctrl+Ins",
            QT_TR_NOOP("Copy the selection and put it on the Clipboard"),
            QT_TR_NOOP("Copy"), 4, false, &F::OnEditCommand},
        {ID_EDIT_COPY_CELL, M::Edit, false, QT_TR_NOOP("Copy C&ell"), "Ctrl+Shift+C",
            QT_TR_NOOP("Copy the text of the cell under the pointer, or of the cell cursor"),
            QT_TR_NOOP("Copy Cell"), kNoButton, false, &F::OnEditCommand},
        {ID_EDIT_FIND, M::Edit, true, QT_TR_NOOP("&Find Value..."), "Ctrl+F",
            QT_TR_NOOP("Mark the cells of a value, or of a range of values"),
            QT_TR_NOOP("Find Value"), kNoButton, false, &F::OnEditCommand},
        {ID_EDIT_FIND_NEXT, M::Edit, false, QT_TR_NOOP("Find &Next"), "F3",
            QT_TR_NOOP("Go to the next cell of the value marked"),
            QT_TR_NOOP("Find Next"), kNoButton, false, &F::OnEditCommand},
        {ID_EDIT_FIND_PREVIOUS, M::Edit, false, QT_TR_NOOP("Find &Previous"), "Shift+F3",
            QT_TR_NOOP("Go to the previous cell of the value marked"),
            QT_TR_NOOP("Find Previous"), kNoButton, false, &F::OnEditCommand},
        {ID_EDIT_PASTE, M::None, false, "", "Ctrl+V; Shift+Ins",
            QT_TR_NOOP("Insert Clipboard contents"),
            QT_TR_NOOP("Paste"), 5, false, nullptr},
        {ID_NEXT_PANE, M::None, false, "", "F6",
            "",
            "", kNoButton, false, &F::OnSwitchPane},
        {ID_PREV_PANE, M::None, false, "", "Shift+F6",
            "",
            "", kNoButton, false, &F::OnSwitchPane},
        // Disabled where the active window has no larger or no smaller step.
        {ID_VIEW_ZOOMIN, M::ViewWithDocument, false, QT_TR_NOOP("Zoom &In"), "Ctrl++; Ctrl+=",
            QT_TR_NOOP("Show the map in the next larger mode of its kind, then magnified"),
            QT_TR_NOOP("Zoom In"), kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_ZOOMOUT, M::ViewWithDocument, false, QT_TR_NOOP("Zoom &Out"), "Ctrl+-",
            QT_TR_NOOP("Show the map in the next smaller mode of its kind, then reduced"),
            QT_TR_NOOP("Zoom Out"), kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_ZOOM, M::ViewWithDocument, false, QT_TR_NOOP("&Zoom..."), "",
            QT_TR_NOOP("Show the map at a scale typed in per cent"),
            QT_TR_NOOP("Zoom"), kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_FIT, M::ViewWithDocument, false, QT_TR_NOOP("&Fit to Window"), "Ctrl+/",
            QT_TR_NOOP("Show the whole map in the window"),
            QT_TR_NOOP("Fit to Window"), kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_NORMAL_SIZE, M::ViewWithDocument, false, QT_TR_NOOP("&Normal Size"), "Ctrl+0",
            QT_TR_NOOP("Show the map at 100 % in its mode"),
            QT_TR_NOOP("Normal Size"), kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_GOTO_CELL, M::ViewWithDocument, true, QT_TR_NOOP("&Go to Cell..."), "Ctrl+G",
            QT_TR_NOOP("Scroll to a cell given by its column and row"),
            QT_TR_NOOP("Go to Cell"), kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_SHOW_GRID, M::ViewWithDocument, false, QT_TR_NOOP("Show Gri&d"), "",
            QT_TR_NOOP("Show or hide the lines between the cells"),
            QT_TR_NOOP("Show Grid"), kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_CELL_CURSOR, M::ViewWithDocument, false, QT_TR_NOOP("&Cell Cursor"), "",
            QT_TR_NOOP("Show or hide a cell cursor that the arrow keys move"),
            QT_TR_NOOP("Cell Cursor"), kNoButton, false, &F::OnMapCommand},
        {ID_VIEW_TOOLBAR, M::View, false, QT_TR_NOOP("&Toolbar"), "",
            QT_TR_NOOP("Show or hide the toolbar"),
            QT_TR_NOOP("Toggle ToolBar"), kNoButton, false, &F::OnToggleBar},
        {ID_VIEW_STATUS_BAR, M::View, false, QT_TR_NOOP("&Status Bar"), "",
            QT_TR_NOOP("Show or hide the status bar"),
            QT_TR_NOOP("Toggle StatusBar"), kNoButton, false, &F::OnToggleBar},
        {ID_VIEW_FULL_SCREEN, M::View, true, QT_TR_NOOP("F&ull Screen"), "F11",
            QT_TR_NOOP("Show the main window over the whole screen"),
            QT_TR_NOOP("Full Screen"), kNoButton, false, &F::OnFullScreen},
        {ID_VIEW_OVERVIEW, M::View, false, QT_TR_NOOP("Ove&rview"), "",
            QT_TR_NOOP("Show or hide the overview of the whole map"),
            QT_TR_NOOP("Overview"), kNoButton, false, &F::OnToggleDock},
        {ID_VIEW_LEGEND, M::View, false, QT_TR_NOOP("&Legend"), "",
            QT_TR_NOOP("Show or hide the legend of the values in the map"),
            QT_TR_NOOP("Legend"), kNoButton, false, &F::OnToggleDock},
        {ID_COLORS_SETCOLOR, M::Colors, false, QT_TR_NOOP("Set Color..."), "",
            "",
            "", kNoButton, false, &F::OnColors},
        {ID_COLORS_LOADCOLORS, M::Colors, true, QT_TR_NOOP("Load Colors..."), "",
            "",
            "", kNoButton, false, &F::OnColors},
        {ID_COLORS_SAVECOLORS, M::Colors, false, QT_TR_NOOP("Save Colors..."), "",
            "",
            "", kNoButton, false, &F::OnColors},
        {ID_WINDOW_NEW, M::Window, false, QT_TR_NOOP("&New Window"), "",
            QT_TR_NOOP("Open another window for the active document"),
            QT_TR_NOOP("New Window"), kNoButton, false, &F::OnWindowNew},
        {ID_WINDOW_CASCADE, M::Window, false, QT_TR_NOOP("&Cascade"), "",
            QT_TR_NOOP("Arrange windows so they overlap"),
            QT_TR_NOOP("Cascade Windows"), kNoButton, false, &F::OnWindowCascade},
        {ID_WINDOW_TILE_HORZ, M::Window, false, QT_TR_NOOP("&Tile"), "",
            QT_TR_NOOP("Arrange windows as non-overlapping tiles"),
            QT_TR_NOOP("Tile Windows"), kNoButton, false, &F::OnWindowTile},
        {ID_WINDOW_ARRANGE, M::Window, false, QT_TR_NOOP("&Arrange Icons"), "",
            QT_TR_NOOP("Arrange icons at the bottom of the window"),
            QT_TR_NOOP("Arrange Icons"), kNoButton, false, &F::OnWindowArrange},
        {ID_HELP_VIEWHELP, M::Help, false, QT_TR_NOOP("View Help.txt"), "",
            "",
            "", kNoButton, false, &F::OnViewHelp},
        {ID_HELP_VIEWFORMAT, M::Help, false, QT_TR_NOOP("View MapFileFormat.txt"), "",
            "",
            "", kNoButton, false, &F::OnViewHelp},
        {ID_APP_ABOUT, M::Help, true, QT_TR_NOOP("&About Vellum..."), "",
            QT_TR_NOOP("Display program information, version number and copyright"),
            QT_TR_NOOP("About"), 7, true, &F::OnAppAbout},
    };
    // clang-format on
    AppendViewModeCommands(commands);
    // The mode rows now stand after About. That disturbs no other menu, because they alone carry
    // M::ViewMode and order counts just among the rows of one menu; having no button, they leave
    // the toolbar as it is too.
    return commands;
}

} // namespace

// Hands out the same vector at every call, so references and row pointers taken from it stay valid
// until the program ends.
const std::vector<Command>& GetCommands()
{
    // Built at the first call, not at program start, and by one thread even if several call at
    // once. The const matters: adding a row later could move the storage and leave the pointers
    // given out by FindCommand dangling.
    static const std::vector<Command> commands = CommandTable::Make();
    return commands;
}

// The pointer leads into the shared table: callers must not delete it, and must test it for null
// before reading a field. Ids are compared exactly, so the Recent File row answers to
// ID_FILE_MRU_FIRST alone.
const Command* FindCommand(int commandId)
{
    const std::vector<Command>& commands = GetCommands();
    // A linear search in which the first match wins. If a view mode had the id of a row in Make,
    // that row would hide it, as the modes come last.
    const auto found = std::find_if(commands.begin(), commands.end(),
                                    [commandId](const Command& c) { return c.id == commandId; });
    // The end iterator must not be dereferenced, so it is tested before &* turns the iterator into
    // a plain pointer.
    return found == commands.end() ? nullptr : &*found;
}

// Translates at each call, so the table may be built before a translator is installed, and a text
// asked for again after a change of language comes out in the new one.
QString CommandText(const char* text)
{
    // The text itself is the key, so it must be passed exactly as the table has it: "&Open..."
    // with its ampersand and dots. A text without a translation comes back unchanged.
    return CommandTable::tr(text);
}
