#include "PlatformStart.h"
#include "ProgramStart.h"
#include "QtOwnSettings.h"
#include "VellumApp.h"

#include <QApplication>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <vector>

// The window program, which the command line starts in its place; by itself it does all that the
// command line does too.
int main(int argc, char** argv)
{
    CProgramStart start;
    try {
        std::optional<CPlatformStart> platformStart;
        // For the window's whole life: its application object opens the display's connection and
        // more, and what Qt or the program writes to a standard stream must not go into them.
        std::optional<ClosedStreamsHeld> windowStreams;
        const std::optional<int> code = start.Begin(argc, argv, [&]() -> std::optional<int> {
            windowStreams.emplace();
            platformStart.emplace(start.GetCommand());
            return std::nullopt;
        });
        if (code) {
            return *code;
        }
        // Qt sees the options before "--" only: what follows it names files, whatever it looks
        // like.
        char** end = std::find_if(argv + 1, argv + argc,
                                  [](const char* arg) { return std::strcmp(arg, "--") == 0; });
        int qtArgc = static_cast<int>(end - argv);
        std::vector<char*> qtArgv(argv, end);
        qtArgv.push_back(nullptr);
        KeepQtSettingsAside();
        QApplication application(qtArgc, qtArgv.data());
        platformStart.reset();
        start.GetTranslations().Install();
        CVellumApp app;
        if (!app.InitInstance(start.GetCommand().files)) {
            return 1;
        }
        // Each step of the window makes sure it leaves room to go on, so this is rare once shown.
        start.WindowShown();
        return application.exec();
    } catch (const std::bad_alloc&) {
        std::cerr << start.NoMemoryLine();
        return 1;
    }
}
