#pragma once

#include <string>

// The windows are a program of their own, which the command line starts in its place when a
// window is asked for: so a command that needs no window loads none of the libraries of windows,
// which take longer to load than most commands take to run.

// The window program's file name, beside the command line's in the build tree and in its own
// folder when installed.
constexpr const char* kWindowProgramName = "vellum-window";

// Starts the window program in this process's place with the same arguments. Returns only when
// it could not: then with the line that tells why, in the user's language (the application
// object that translates must live), or an empty line when memory ran out.
std::string StartWindowProgram(char** argv);
