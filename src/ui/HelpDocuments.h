#pragma once

#include <string>

// Asks the desktop to open one of the documents that ship beside the program ("Help.txt",
// "MapFileFormat.txt") with its default viewer, whatever the working folder. When the desktop has
// no opener or its opener fails, the program shows the text itself, read-only, in a window of
// its own. A missing file shows nothing.
void OpenHelpFile(const std::string& name);

// Where OpenHelpFile looks for the document: FindShippedFile from the running program's folder,
// with the folder the build installs the documents in (../../share/vellum from the window
// program's PREFIX/libexec/vellum as GNUInstallDirs has them, or whatever the packager set).
std::string GetHelpFilePath(const std::string& name);

// The desktop's opener, started with the document's path.
constexpr const char* kDesktopOpener = "xdg-open";
