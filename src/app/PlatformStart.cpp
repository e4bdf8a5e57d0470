/*
 * Swaps in a Qt message handler for as long as a CPlatformStart lives. The constructor prepares
 * the error line and installs the handler. A fatal message then prints that line and ends the
 * process, "qt.qpa" messages are stored, and others go straight to the previous handler. The
 * destructor restores that handler and replays what was stored. The handler finds its state
 * through one global pointer, so only one object may live at a time.
 */
#include "PlatformStart.h"

#include "CommandLineParser.h"
#include "platform/Translated.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The platforms Qt tries when none is named: Wayland first in a Wayland session.
std::string DefaultPlatforms()
{
    // Either variable is enough; xcb stays second in the list as the fallback.
    const bool wayland =
        !Environment("WAYLAND_DISPLAY").empty() || Environment("XDG_SESSION_TYPE") == "wayland";
    return wayland ? "wayland;xcb" : "xcb";
}

// Category and text are held by value, because the handler's context need not outlive the call.
struct HeldMessage
{
    QtMsgType type;
    std::string category;
    QString text;
};

} // namespace

struct CPlatformStart::State
{
    QtMessageHandler previous = nullptr;
    std::string line;
    std::vector<HeldMessage> held;
};

namespace {

// The state of the one object that lives, for the message handler, which Qt calls without a
// context of ours.
CPlatformStart::State* g_start = nullptr;

void HandleMessage(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // The only fatal message while the application object is made is the platform's.
    if (type == QtFatalMsg) {
        // The line was made beforehand, so nothing is translated here. Leaving by _Exit keeps Qt
        // from reaching its abort and runs no destructors or exit handlers.
        std::fputs(g_start->line.c_str(), stderr);
        std::_Exit(1);
    }
    const char* category = context.category ? context.category : "";
    if (std::strncmp(category, "qt.qpa", 6) == 0) {
        g_start->held.push_back({type, category, text});
        return;
    }
    g_start->previous(type, context, text);
}

} // namespace

std::string CannotOpenPlatformLine(const std::string& platforms, const std::string& xDisplay,
                                   const std::string& waylandDisplay)
{
    CText names;
    std::size_t start = 0;
    // For "wayland;xcb" (11 characters) end is 7, then 11; start becomes 12 and the loop stops. An
    // empty name is skipped.
    while (start <= platforms.size()) {
        const std::size_t end = std::min(platforms.find(';', start), platforms.size());
        const std::string platform = platforms.substr(start, end - start);
        // Options are cut off: "xcb:option" gives "xcb".
        const std::string name = platform.substr(0, platform.find(':'));
        start = end + 1;
        if (name.empty()) {
            continue;
        }
        CText what;
        if (name == "xcb") {
            what = xDisplay.empty()
                       ? CText(VELLUM_TEXT("CPlatformStart", "an X display (DISPLAY is not set)"))
                       : CText(VELLUM_TEXT("CPlatformStart", "the display %1"),
                               {CText::Verbatim(xDisplay)});
        } else if (name.compare(0, 7, "wayland") == 0) {
            what = CText(VELLUM_TEXT("CPlatformStart", "the Wayland display %1"),
                         {CText::Verbatim(waylandDisplay.empty() ? "wayland-0" : waylandDisplay)});
        } else {
            what = CText(VELLUM_TEXT("CPlatformStart", "Qt's platform \"%1\""),
                         {CText::Verbatim(name)});
        }
        // Joined from the left, so a third name wraps the first two as "%1".
        names = names.IsEmpty() ? what
                                : CText(VELLUM_TEXT("CPlatformStart", "%1 or %2"), {names, what});
    }
    return "vellum: " +
           TranslatedUtf8(CText(VELLUM_TEXT("CPlatformStart", "cannot open %1; try vellum --help "
                                                              "for the commands that need none"),
                                {names})) +
           "\n";
}

CPlatformStart::CPlatformStart(const CommandLine& command)
{
    // A platform given on the command line wins over the variable, even when empty; an empty
    // result means the default list.
    const std::string named =
        command.platformGiven ? command.platform : Environment("QT_QPA_PLATFORM");
    m_state = std::make_unique<State>();
    m_state->line =
        CannotOpenPlatformLine(named.empty() ? DefaultPlatforms() : named,
                               command.display.empty() ? Environment("DISPLAY") : command.display,
                               Environment("WAYLAND_DISPLAY"));
    // Set before the handler is installed, since the handler uses the pointer unchecked.
    g_start = m_state.get();
    m_state->previous = qInstallMessageHandler(HandleMessage);
}

CPlatformStart::~CPlatformStart()
{
    // The previous handler is back before the pointer is cleared, so no message can meet a null
    // state.
    qInstallMessageHandler(m_state->previous);
    g_start = nullptr;
    for (const HeldMessage& message : m_state->held) {
        m_state->previous(message.type,
                          QMessageLogContext(nullptr, 0, nullptr, message.category.c_str()),
                          message.text);
    }
}
