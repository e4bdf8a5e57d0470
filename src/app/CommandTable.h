#pragma once

#include <QString>

#include <vector>

class CMainFrame;

// Where a command shows in the menus. The menu bar while no document window is open has File,
// View and Help; while one is open, File, Edit, View (with the ViewMode submenu), Colors, Window
// and Help.
enum class MenuPlace
{
    None, // reached by its keys or its button only
    File,
    FileWithDocument, // in the File menu only while a document window is open
    Edit,             // only while a document window is open
    ViewMode,
    ViewWithDocument, // in the View menu, after ViewMode, only while a document window is open
    View,
    Colors,
    Window,
    Help,
};

// One command of the shell: everything the menus, the toolbar, the keys and the status bar show
// of it, and what runs it. A menu lists its commands in table order; the toolbar lists its
// buttons in the order of their images. The texts are English, shown through CommandText; the
// view modes' menu texts are shown as they are in every language.
struct Command
{
    int id;
    MenuPlace menu;
    bool separatorBefore; // in its menu
    const char* menuText;
    // Portable key sequences, "; " between two keys for one command; the first is the one a menu
    // item shows.
    const char* keys;
    const char* statusPrompt; // empty: none
    const char* toolTip;      // empty: none
    int buttonImage;          // its image in the toolbar strip; -1: no button
    bool buttonGapBefore;
    // Null: nothing handles the command, so it is disabled wherever it shows and its keys do
    // nothing.
    void (CMainFrame::*handler)(int commandId);
};

constexpr int kNoButton = -1;

// Every command, in menu order.
const std::vector<Command>& GetCommands();
// The row of the command; null for an id the table does not have.
const Command* FindCommand(int commandId);
// A menu text, status prompt or tooltip of the table in the user's language.
QString CommandText(const char* text);
