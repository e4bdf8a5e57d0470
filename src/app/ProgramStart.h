#pragma once

#include "CommandLineParser.h"
#include "platform/Translations.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// While it lives, each standard stream that is closed has its number held by /dev/null. Qt's
// application object opens descriptors of its own, and one that took the number of a closed
// standard output would take the program's output in its place. Held with close-on-exec, so a
// program started in this one's place holds its own.
class ClosedStreamsHeld
{
public:
    ClosedStreamsHeld();
    ~ClosedStreamsHeld();
    ClosedStreamsHeld(const ClosedStreamsHeld&) = delete;
    ClosedStreamsHeld& operator=(const ClosedStreamsHeld&) = delete;

private:
    std::vector<int> m_held;
};

// What every run of the program does first, the command line's and the window's alike: less
// address space for heaps and stacks, a write to a vanished reader made an error, the command
// line read in the user's language and an action that needs no window carried out.
class CProgramStart
{
public:
    CProgramStart();

    // Reads the arguments while an application object that only translates lives. Returns the
    // exit code when an action needed no window (or there is no display to show one on). When a
    // window is to open, returns what openWindow returns, called while the translating
    // application object still lives and GetCommand() tells the window's maps and platform:
    // nothing when the window is to open once that object is gone.
    std::optional<int> Begin(int argc, char** argv,
                             const std::function<std::optional<int>()>& openWindow);

    const CommandLine& GetCommand() const { return m_command; }
    // Found once, for each application object in turn.
    CTranslations& GetTranslations() { return *m_translations; }
    // From now on memory that runs out can no longer keep the window from opening.
    void WindowShown() { m_noMemory = m_shownNoMemory; }
    // The line for memory that ran out, in the user's language once there are translations:
    // made before it is needed, as it may be needed when nothing more can be had.
    const std::string& NoMemoryLine() const { return m_noMemory; }

private:
    CommandLine m_command;
    std::optional<CTranslations> m_translations;
    std::string m_noMemory;
    std::string m_shownNoMemory;
};
