#pragma once

#include <string>

// The folder of the running program's executable, ending in a separator; empty when the system
// cannot tell. The help documents ship there, or in ../share/vellum from there (as the build's
// install folders have it) when installed.
std::string GetProgramFolder();
