#pragma once

#include <string>

// Asks the desktop to open one of the documents that ship beside the program ("Help.txt",
// "MapFileFormat.txt") with its default viewer, whatever the working folder. A missing file or a
// desktop that cannot open it shows nothing.
void OpenHelpFile(const std::string& name);

// Where OpenHelpFile looks for the document.
std::string GetHelpFilePath(const std::string& name);
