#pragma once

#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

// What the program was asked to do on its command line, when it runs without a window.
struct CommandLine
{
    enum class Action
    {
        Usage,
        Help,
        Version,
        Info,
        Export,
        SaveColors
    };

    Action action = Action::Usage;
    std::string mapPath;                                        // --info, --export
    std::string exportPath;                                     // --export
    int mode = 1;                                               // --mode
    std::string colorsPath;                                     // --colors
    std::vector<std::pair<std::string, std::string>> setColors; // --set-color INDEX=COLOR, in order
    std::string saveColorsPath;                                 // --save-colors
    std::string error; // why the arguments were not understood (Action::Usage)
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

// Runs a headless action and returns the process exit code: 0 done, 1 a file could not be read or
// written or there is no picture, 2 the arguments were not understood.
int RunCommandLine(const CommandLine& command, std::ostream& out, std::ostream& err);
