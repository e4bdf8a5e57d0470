#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// What the program was asked to do on its command line.
struct CommandLine
{
    enum class Action
    {
        Usage,
        Help,
        Version,
        Info
    };

    Action action = Action::Usage;
    std::string mapPath; // --info
    std::string error;   // why the arguments were not understood (Action::Usage)
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Runs a headless action and returns the process exit code: 0 done, 1 a file could not be read,
// 2 the arguments were not understood.
int RunCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err);
