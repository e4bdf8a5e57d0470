#pragma once

#include <string>

// The folder of the running program's executable, ending in a separator; empty when the system
// cannot tell. The files the program ships (its help documents, the window program) are there in
// the build tree, and in the folders the build's install folders give when installed.
std::string GetProgramFolder();

// The path of a file the program ships, for a program in programFolder (ending in a separator):
// beside the program, as in the build tree, or else in installedFolder, counted from
// programFolder unless it is absolute. When neither holds it, the path beside the program. With
// no program folder, the path in an absolute installedFolder, and otherwise empty.
std::string FindShippedFile(const std::string& programFolder, const std::string& installedFolder,
                            const std::string& name);
