/*
 * Looks a command id up as one string and cuts it at the first newline, the front part for the
 * status bar and the rest for the tooltip; an unknown id yields an empty string for both.
 */
#include "CommandPrompts.h"

#include "res/Resource.h"

namespace {

struct Prompt
{
    int id;
    const char* text;
};

// The search stops at the first match, so a second entry with the same id would never be reached.
constexpr Prompt kPrompts[] = {
    {ID_FILE_NEW, "Create a new document\nNew"},
    {ID_FILE_OPEN, "Open an existing document\nOpen"},
    {ID_FILE_CLOSE, "Close the active document\nClose"},
    {ID_FILE_SAVE, "Save the active document\nSave"},
    {ID_EDIT_COPY, "Copy the selection and put it on the Clipboard\nCopy"},
    {ID_EDIT_CUT, "Cut the selection and put it on the Clipboard\nCut"},
    {ID_EDIT_PASTE, "Insert Clipboard contents\nPaste"},
    {ID_WINDOW_NEW, "Open another window for the active document\nNew Window"},
    {ID_WINDOW_ARRANGE, "Arrange icons at the bottom of the window\nArrange Icons"},
    {ID_WINDOW_CASCADE, "Arrange windows so they overlap\nCascade Windows"},
    {ID_WINDOW_TILE_HORZ, "Arrange windows as non-overlapping tiles\nTile Windows"},
    {ID_APP_ABOUT, "Display program information, version number and copyright\nAbout"},
    {ID_APP_EXIT, "Quit the application; prompts to save documents\nExit"},
    {ID_VIEW_TOOLBAR, "Show or hide the toolbar\nToggle ToolBar"},
    {ID_VIEW_STATUS_BAR, "Show or hide the status bar\nToggle StatusBar"},
};

std::string Find(int commandId)
{
    // Tested before the table, so these sixteen ids share one text; it has no newline, which
    // leaves them without a tooltip.
    if (commandId >= ID_FILE_MRU_FIRST && commandId < ID_FILE_MRU_FIRST + 16) {
        return "Open this document";
    }
    for (const Prompt& prompt : kPrompts) {
        if (prompt.id == commandId) {
            return prompt.text;
        }
    }
    return std::string();
}

} // namespace

std::string GetStatusPrompt(int commandId)
{
    const std::string text = Find(commandId);
    // With no newline, find gives npos and substr keeps the whole text.
    return text.substr(0, text.find('\n'));
}

std::string GetToolTip(int commandId)
{
    const std::string text = Find(commandId);
    const std::size_t newline = text.find('\n');
    // Adding 1 to npos wraps to 0, so without this test a text lacking a newline would come back
    // whole as the tooltip.
    return newline == std::string::npos ? std::string() : text.substr(newline + 1);
}
