#pragma once

#include "CommandLineParser.h"

#include <iosfwd>

// Runs a headless action and returns the process exit code: 0 done, 1 a file could not be read or
// written, there is no picture or there was not enough memory, 2 the arguments were not
// understood.
int RunCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err);
