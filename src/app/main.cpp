#include "CommandLine.h"
#include "VellumApp.h"

#include <QApplication>

#include <cstdlib>
#include <iostream>

namespace {

// Options run without a window; anything else names map files for the desktop program.
bool IsHeadless(const std::vector<std::string>& args)
{
    for (const std::string& arg : args) {
        if (arg.size() > 1 && arg[0] == '-') {
            return true;
        }
    }
    return false;
}

bool HasDisplay()
{
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    return (platform && *platform) || std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

} // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (IsHeadless(args)) {
        return RunCommandLine(ParseCommandLine(args), std::cout, std::cerr);
    }
    if (!HasDisplay()) {
        std::cerr << "vellum: no display to show a window on; try vellum --help for the "
                     "commands that need none\n";
        return 1;
    }
    QApplication application(argc, argv);
    CVellumApp app;
    if (!app.InitInstance(args)) {
        return 1;
    }
    QObject::connect(&application, &QApplication::aboutToQuit,
                     [&app] { app.SaveStdProfileSettings(); });
    return application.exec();
}
