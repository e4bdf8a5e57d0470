#pragma once

// The program's command ids and the names its shell shows. A view mode's command is 32771 plus the
// mode's number (see render/ViewModes.h) and the program's other commands follow from 32786; the
// commands every document program has (files, editing, windows, bars) lie from 57600 up.

// File
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_CLOSE = 57602;
constexpr int ID_FILE_SAVE = 57603;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_FILE_MRU_FIRST = 57616; // up to six recent files, 57616..57621
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_APP_ABOUT = 57664;

// Edit commands; only Copy has a handler (the window's picture), the others' buttons and keys
// stay disabled.
constexpr int ID_EDIT_COPY = 57634;
constexpr int ID_EDIT_CUT = 57635;
constexpr int ID_EDIT_PASTE = 57637;
constexpr int ID_EDIT_UNDO = 57643;

// Window
constexpr int ID_WINDOW_NEW = 57648;
constexpr int ID_WINDOW_ARRANGE = 57649;
constexpr int ID_WINDOW_CASCADE = 57650;
constexpr int ID_WINDOW_TILE_HORZ = 57651;
constexpr int ID_NEXT_PANE = 57680;
constexpr int ID_PREV_PANE = 57681;

// View
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_VIEW_STATUS_BAR = 59393;

// The program's own commands; the view modes are 32771..32785 (see render/ViewModes.h).
constexpr int ID_COLORS_SETCOLOR = 32786;
constexpr int ID_COLORS_LOADCOLORS = 32787;
constexpr int ID_COLORS_SAVECOLORS = 32788;
constexpr int ID_HELP_VIEWHELP = 32789;
constexpr int ID_HELP_VIEWFORMAT = 32790;
// Reading the map's file again and writing the window's picture.
constexpr int ID_FILE_RELOAD = 32800;
constexpr int ID_FILE_EXPORT_PICTURE = 32801;
// Zoom steps through the active window's mode family, then its scales; a scale, the whole map,
// 100 %; a cell found by its column and row.
constexpr int ID_VIEW_ZOOMIN = 32802;
constexpr int ID_VIEW_ZOOMOUT = 32803;
constexpr int ID_VIEW_ZOOM = 32804;
constexpr int ID_VIEW_FIT = 32805;
constexpr int ID_VIEW_NORMAL_SIZE = 32806;
constexpr int ID_VIEW_GOTO_CELL = 32807;
// The main window over the whole screen, and the overview of the active window's map.
constexpr int ID_VIEW_FULL_SCREEN = 32808;
constexpr int ID_VIEW_OVERVIEW = 32809;
// Reading a map: the cell's text, the cells of a value, the grid, the cell cursor, the legend.
constexpr int ID_EDIT_COPY_CELL = 32810;
constexpr int ID_EDIT_FIND = 32811;
constexpr int ID_EDIT_FIND_NEXT = 32812;
constexpr int ID_EDIT_FIND_PREVIOUS = 32813;
constexpr int ID_VIEW_SHOW_GRID = 32814;
constexpr int ID_VIEW_CELL_CURSOR = 32815;
constexpr int ID_VIEW_LEGEND = 32816;

constexpr int kRecentFileCount = 6;
constexpr int kRecentFileMenuLength = 30;

// Names, the same in every language; the texts the shell shows are translated where they are
// shown.
constexpr const char* IDR_MAINFRAME_TITLE = "VellumViewer";
constexpr const char* AFX_IDS_APP_TITLE = "Vellum"; // the caption of every message box
constexpr const char* kDocumentBaseName = "Vellum"; // untitled documents are Vellum1, Vellum2, ...
// The settings file, ~/.config/vellum/vellum.conf, and the one older versions kept the recent
// files in, which a first run carries over.
constexpr const char* kProfileOrganization = "vellum";
constexpr const char* kProfileApplication = "vellum";
constexpr const char* kOldProfileOrganization = "Local AppWizard-Generated Applications";
constexpr const char* kOldProfileApplication = "Vellum";
