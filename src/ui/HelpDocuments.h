#pragma once

#include <string>

// Asks the desktop to open one of the documents that ship beside the program ("Help.txt",
// "MapFileFormat.txt") with its default viewer, whatever the working folder. When the desktop has
// no opener or its opener fails, the program shows the text itself, read-only, in a window of
// its own. A missing file shows nothing.
void OpenHelpFile(const std::string& name);

// Where OpenHelpFile looks for the document: FindHelpFile from the running program's folder.
std::string GetHelpFilePath(const std::string& name);

// The document's path for a program in programFolder (ending in a separator): beside the
// program, as in the build tree, or else in ../share/vellum from there, as for an installed
// PREFIX/bin/vellum. When neither holds it, the path beside the program, which opens nothing.
std::string FindHelpFile(const std::string& programFolder, const std::string& name);

// The desktop's opener, started with the document's path.
constexpr const char* kDesktopOpener = "xdg-open";
