#include "CommandLine.h"
#include "MemoryRoom.h"
#include "PlatformStart.h"
#include "QtOwnSettings.h"
#include "VellumApp.h"
#include "platform/Translations.h"

#include <QApplication>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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

// While it lives, each standard stream that is closed has its number held by /dev/null. Qt's
// application object opens descriptors of its own, and one that took the number of a closed
// standard output would take the program's output in its place.
class ClosedStreamsHeld
{
public:
    ClosedStreamsHeld()
    {
        for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
            if (::fcntl(stream, F_GETFD) != -1 || errno != EBADF) {
                continue;
            }
            // The lowest number free, which is this one as the streams go in order.
            const int held = ::open("/dev/null", O_RDWR | O_CLOEXEC);
            if (held == stream) {
                m_held.push_back(held);
            } else if (held >= 0) {
                ::close(held);
            }
        }
    }
    ~ClosedStreamsHeld()
    {
        for (const int held : m_held) {
            ::close(held);
        }
    }
    ClosedStreamsHeld(const ClosedStreamsHeld&) = delete;
    ClosedStreamsHeld& operator=(const ClosedStreamsHeld&) = delete;

private:
    std::vector<int> m_held;
};

// The line for running out of memory, in the user's language once there are translations: it
// is made before it is needed, as it may be needed when nothing more can be had.
std::string NoMemoryLine(const char* what)
{
    return "vellum: " + QCoreApplication::translate("main", what).toStdString() + '\n';
}

} // namespace

int main(int argc, char** argv)
{
    ReserveLessAddressSpace();
    // A pipe or FIFO whose reader went away makes a write fail with its message (an error box in
    // the window, a line and exit 1 on the command line), not end the program.
    std::signal(SIGPIPE, SIG_IGN);
    const std::vector<std::string> args(argv + 1, argv + argc);
    const char* const goOn = QT_TRANSLATE_NOOP("main", "There is not enough memory to go on.");
    const char* const noMainWindow =
        QT_TRANSLATE_NOOP("main", "There is not enough memory to open the main window.");
    std::string noMemory = NoMemoryLine(goOn);
    std::string shownNoMemory;
    try {
        std::optional<CPlatformStart> platformStart;
        // For the window's whole life: its application object opens the display's connection and
        // more, and what Qt or the program writes to a standard stream must not go into them.
        std::optional<ClosedStreamsHeld> windowStreams;
        // Found once, installed in each application object in turn.
        std::optional<CTranslations> translations;
        CommandLine command;
        {
            // Until the window's own application object, which cannot stand beside another, one
            // that only translates: for the command line, its parser's messages and the lines
            // about a window that cannot be opened.
            std::optional<ClosedStreamsHeld> held(std::in_place);
            int coreArgc = 1;
            const QCoreApplication core(coreArgc, argv);
            translations.emplace();
            held.reset();
            shownNoMemory = NoMemoryLine(goOn);
            noMemory = shownNoMemory;
            command = ParseCommandLine(args);
            if (command.action != CommandLine::Action::Window) {
                return RunCommandLine(command, std::cout, std::cerr);
            }
            if (!command.platformGiven && !HasDisplay()) {
                std::cerr << "vellum: "
                          << QCoreApplication::translate(
                                 "main", "no display to show a window on; try vellum --help for "
                                         "the commands that need none")
                                 .toStdString()
                          << '\n';
                return 1;
            }
            noMemory = NoMemoryLine(noMainWindow);
            windowStreams.emplace();
            platformStart.emplace(command);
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
        translations->Install();
        CVellumApp app;
        if (!app.InitInstance(command.files)) {
            return 1;
        }
        // Each step of the window makes sure it leaves room to go on, so this is rare once shown.
        noMemory = shownNoMemory;
        return application.exec();
    } catch (const std::bad_alloc&) {
        std::cerr << noMemory;
        return 1;
    }
}
