#include "ProgramStart.h"

#include "CommandLine.h"
#include "MemoryRoom.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char* const kGoOn = QT_TRANSLATE_NOOP("main", "There is not enough memory to go on.");
const char* const kNoMainWindow =
    QT_TRANSLATE_NOOP("main", "There is not enough memory to open the main window.");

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

std::string MakeNoMemoryLine(const char* what)
{
    return "vellum: " + QCoreApplication::translate("main", what).toStdString() + '\n';
}

} // namespace

ClosedStreamsHeld::ClosedStreamsHeld()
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

ClosedStreamsHeld::~ClosedStreamsHeld()
{
    for (const int held : m_held) {
        ::close(held);
    }
}

CProgramStart::CProgramStart() : m_noMemory(MakeNoMemoryLine(kGoOn))
{
    ReserveLessAddressSpace();
    // A pipe or FIFO whose reader went away makes a write fail with its message (an error box in
    // the window, a line and exit 1 on the command line), not end the program.
    std::signal(SIGPIPE, SIG_IGN);
}

std::optional<int> CProgramStart::Begin(int argc, char** argv,
                                        const std::function<std::optional<int>()>& openWindow)
{
    // Until the window's own application object, which cannot stand beside another, one that
    // only translates: for the command line, its parser's messages and the lines about a window
    // that cannot be opened.
    std::optional<ClosedStreamsHeld> held(std::in_place);
    int coreArgc = 1;
    const QCoreApplication core(coreArgc, argv);
    m_translations.emplace();
    held.reset();
    m_shownNoMemory = MakeNoMemoryLine(kGoOn);
    m_noMemory = m_shownNoMemory;
    m_command = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    if (m_command.action != CommandLine::Action::Window) {
        return RunCommandLine(m_command, std::cout, std::cerr);
    }
    if (!m_command.platformGiven && !HasDisplay()) {
        std::cerr << "vellum: "
                  << QCoreApplication::translate(
                         "main", "no display to show a window on; try vellum --help for the "
                                 "commands that need none")
                         .toStdString()
                  << '\n';
        return 1;
    }
    m_noMemory = MakeNoMemoryLine(kNoMainWindow);
    return openWindow();
}
