#pragma once

#include "text/Text.h"

#include <string>
#include <utility>
#include <vector>

// What the program was asked to do on its command line. Only the program's own options select a
// run without a window; Qt's options (-style, -platform, -reverse ...) are left for Qt, and
// everything else names map files for the desktop program. "--" ends the options. Arguments are
// bytes: a file name reaches the file layer exactly as it was given.
struct CommandLine
{
    enum class Action
    {
        Usage,
        Help,
        Version,
        Info,
        Export,
        SaveColors,
        Window
    };

    Action action = Action::Usage;
    std::vector<std::string> files;                             // Window: the maps to open
    bool platformGiven = false;                                 // Window: Qt's -platform
    std::string platform;                                       // Window: its value
    std::string display;                                        // Window: Qt's -display
    std::string mapPath;                                        // --info, --export
    std::string exportPath;                                     // --export
    int mode = 1;                                               // --mode
    std::string colorsPath;                                     // --colors
    std::vector<std::pair<std::string, std::string>> setColors; // --set-color INDEX=COLOR, in order
    std::string saveColorsPath;                                 // --save-colors
    CText error; // why the arguments were not understood (Action::Usage)
};

// The arguments after the program's name. Needs no application object.
CommandLine ParseCommandLine(const std::vector<std::string>& args);
