#pragma once

#include <memory>
#include <string>

struct CommandLine;

// Qt ends the program with an abort, after lines of its own, when the platform it is to show
// windows on cannot be opened: an X display that cannot be reached, no Wayland compositor, a
// platform plugin that is not there. While an object of this class lives (around the making of
// the application object), that ends the program instead with one line on the standard error
// naming what could not be opened, and exit 1. Qt's own messages about its platform are held
// back meanwhile, and passed on when the platform did open.
class CPlatformStart
{
public:
    explicit CPlatformStart(const CommandLine& command);
    ~CPlatformStart();
    CPlatformStart(const CPlatformStart&) = delete;
    CPlatformStart& operator=(const CPlatformStart&) = delete;

    struct State;

private:
    std::unique_ptr<State> m_state;
};

// The line for platforms (Qt's list, ";" between names, each maybe with ":options") that could
// not be opened, the X display and the Wayland display being the names they would have used; in
// the user's language.
std::string CannotOpenPlatformLine(const std::string& platforms, const std::string& xDisplay,
                                   const std::string& waylandDisplay);
