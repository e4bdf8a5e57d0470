#include "CommandLine.h"
#include "MemoryRoom.h"
#include "PlatformStart.h"
#include "VellumApp.h"

#include <QApplication>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>

namespace {

// A variable that is set but empty names nothing.
bool IsSet(const char* name)
{
    const char* value = std::getenv(name);
    return value && *value;
}

bool HasDisplay()
{
    return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
{
    ReserveLessAddressSpace();
    // A pipe or FIFO whose reader went away makes a write fail with its message (an error box in
    // the window, a line and exit 1 on the command line), not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const CommandLine command = ParseCommandLine(args);
    if (command.action != CommandLine::Action::Window) {
        return RunCommandLine(command, std::cout, std::cerr);
    }
    if (!command.platformGiven && !HasDisplay()) {
        std::cerr << "vellum: no display to show a window on; try vellum --help for the "
                     "commands that need none\n";
        return 1;
    }
    // Qt sees the options before "--" only: what follows it names files, whatever it looks like.
    char** end = std::find_if(argv + 1, argv + argc,
                              [](const char* arg) { return std::strcmp(arg, "--") == 0; });
    int qtArgc = static_cast<int>(end - argv);
    std::vector<char*> qtArgv(argv, end);
    qtArgv.push_back(nullptr);
    bool shown = false;
    try {
        std::optional<CPlatformStart> platformStart(std::in_place, command);
        QApplication application(qtArgc, qtArgv.data());
        platformStart.reset();
        CVellumApp app;
        if (!app.InitInstance(command.files)) {
            return 1;
        }
        shown = true;
        return application.exec();
    } catch (const std::bad_alloc&) {
        // Each step of the window makes sure it leaves room to go on, so this is rare once shown.
        std::cerr << (shown ? "vellum: There is not enough memory to go on.\n"
                            : "vellum: There is not enough memory to open the main window.\n");
        return 1;
    }
}
