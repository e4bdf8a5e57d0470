#pragma once

#include <string>

// Asks the desktop to open one of the documents that ship beside the program ("Help.txt",
// "MapFileFormat.txt") with its default viewer, whatever the working folder. When the desktop has
// no opener or its opener fails, the program shows the text itself, read-only, in a window of
// its own. A missing file shows nothing.
void OpenHelpFile(const std::string& name);

// Where OpenHelpFile looks for the document: FindHelpFile from the running program's folder, with
// the folder the build installs the documents in (../share/vellum from PREFIX/bin as
// GNUInstallDirs has them, or whatever the packager set).
std::string GetHelpFilePath(const std::string& name);

// The document's path for a program in programFolder (ending in a separator): beside the
// program, as in the build tree, or else in installedFolder, counted from programFolder unless
// it is absolute. When neither holds it, the path beside the program, which opens nothing.
std::string FindHelpFile(const std::string& programFolder, const std::string& installedFolder,
                         const std::string& name);

// The desktop's opener, started with the document's path.
constexpr const char* kDesktopOpener = "xdg-open";
