#include "MapFileWriter.h"
#include "support/RunProgram.h"
#include "support/ScopedEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Variables = ScopedEnvironment::Variables;

// The variables that could name a display, all set to the value.
Variables Displays(const std::optional<std::string>& value)
{
    return {{"QT_QPA_PLATFORM", value}, {"DISPLAY", value}, {"WAYLAND_DISPLAY", value}};
}

class NoDisplay : public ::testing::Test
{
protected:
    NoDisplay()
    {
        MapFileHeader header;
        header.width = 3;
        header.height = 2;
        WriteFileBytes(m_map, EncodeMapFile(header, std::vector<std::uint32_t>(6, 1)));
    }

    TempDir m_dir;
    const std::string m_map = m_dir.Path("a.map");
};

struct NoDisplayCase
{
    const char* name;
    std::optional<std::string> displays; // the value of every variable that could name one
    std::vector<std::string> args;
};

// Without a display, or with the variables that would name one set empty, the window does not
// start: one line says why and where to look, whatever files are named, before any is read.
TEST_F(NoDisplay, TheWindowDoesNotStartAndSaysWhy)
{
    const NoDisplayCase cases[] = {
        {"none set", std::nullopt, {}},
        {"all set empty", std::string(), {}},
        {"a map named", std::nullopt, {m_map}},
        {"a missing map named", std::nullopt, {m_dir.Path("missing.map")}},
    };
    for (const NoDisplayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedEnvironment environment(Displays(c.displays));
        const ProgramResult result = RunProgram(VELLUM_EXE, c.args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "vellum: no display to show a window on; try vellum --help for the "
                              "commands that need none\n");
        EXPECT_EQ(result.out, "");
    }
}

struct PlatformCase
{
    const char* name;
    Variables environment;
    std::vector<std::string> qtArgs; // before the map
    const char* what;                // what could not be opened
};

// A display that is named but cannot be opened, or a platform that Qt cannot start, ends the
// start in one line naming it, not in Qt's abort.
TEST_F(NoDisplay, APlatformThatCannotBeOpenedIsNamedInOneLine)
{
    const Variables noWayland = {{"WAYLAND_DISPLAY", std::nullopt},
                                 {"XDG_SESSION_TYPE", std::nullopt},
                                 {"XDG_RUNTIME_DIR", m_dir.Dir()}};
    const PlatformCase cases[] = {
        {"an X display that cannot be opened",
         {{"QT_QPA_PLATFORM", std::nullopt}, {"DISPLAY", ":9999"}},
         {},
         "the display :9999"},
        {"the display given to Qt",
         {{"QT_QPA_PLATFORM", std::nullopt}, {"DISPLAY", ":9999"}},
         {"-platform", "xcb", "-display", ":9998"},
         "the display :9998"},
        {"the X platform without a display",
         {{"QT_QPA_PLATFORM", "xcb"}, {"DISPLAY", std::nullopt}},
         {},
         "an X display (DISPLAY is not set)"},
        {"Wayland without a compositor",
         {{"QT_QPA_PLATFORM", "wayland"}, {"DISPLAY", std::nullopt}},
         {},
         "the Wayland display wayland-0"},
        {"a Wayland session without either",
         {{"QT_QPA_PLATFORM", std::nullopt},
          {"DISPLAY", std::nullopt},
          {"WAYLAND_DISPLAY", "wayland-9"}},
         {},
         "the Wayland display wayland-9 or an X display (DISPLAY is not set)"},
        {"a platform Qt does not have",
         {{"QT_QPA_PLATFORM", "nosuchplatform"}},
         {},
         "Qt's platform \"nosuchplatform\""},
    };
    for (const PlatformCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ScopedEnvironment base(noWayland);
        const ScopedEnvironment environment(c.environment);
        std::vector<std::string> args = c.qtArgs;
        args.push_back(m_map);
        const ProgramResult result = RunProgram(VELLUM_EXE, args);
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "vellum: cannot open " + std::string(c.what) +
                                  "; try vellum --help for the commands that need none\n");
        EXPECT_EQ(result.out, "");
    }
}

TEST_F(NoDisplay, CommandsWithoutAWindowRun)
{
    const ScopedEnvironment environment(Displays(std::nullopt));
    const ProgramResult info = RunProgram(VELLUM_EXE, {"--info", m_map});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_EQ(info.out, "MapSize=3 x 2\n");
    const ProgramResult exported = RunProgram(VELLUM_EXE, {"--export", m_dir.Path("a.png"), m_map});
    EXPECT_EQ(exported.exitCode, 0) << exported.err;
    EXPECT_EQ(exported.err, "");
}

// The command line loads no library of windows (they take longer to load than most commands
// take to run), and without the window program beside it or installed, only the window fails.
TEST_F(NoDisplay, TheCommandLineLoadsNoWindowsAndStartsTheWindowProgramForOne)
{
    {
        // As ldd asks the loader: every library the program would load, and none is.
        const ScopedEnvironment trace(Variables{{"LD_TRACE_LOADED_OBJECTS", "1"}});
        const ProgramResult libraries = RunProgram(VELLUM_EXE, {"--help"});
        EXPECT_NE(libraries.out.find("libQt6Core"), std::string::npos) << libraries.out;
        EXPECT_EQ(libraries.out.find("libQt6Gui"), std::string::npos) << libraries.out;
        EXPECT_EQ(libraries.out.find("libQt6Widgets"), std::string::npos) << libraries.out;
    }
    const std::string alone = m_dir.Path("vellum");
    std::filesystem::copy_file(VELLUM_EXE, alone);
    std::filesystem::permissions(alone, std::filesystem::perms::owner_all);
    const ScopedEnvironment environment(Variables{{"QT_QPA_PLATFORM", "offscreen"}});
    const ProgramResult window = RunProgram(alone, {m_map});
    EXPECT_EQ(window.exitCode, 1);
    EXPECT_EQ(window.err, "vellum: the window cannot be opened: " + m_dir.Path("vellum-window") +
                              " was not found.\n");
    const ProgramResult info = RunProgram(alone, {"--info", m_map});
    EXPECT_EQ(info.exitCode, 0) << info.err;
    EXPECT_EQ(info.out, "MapSize=3 x 2\n");
}

// Started by itself, the window program does what the command line does.
TEST_F(NoDisplay, TheWindowProgramAloneDoesWhatTheCommandLineDoes)
{
    const ScopedEnvironment environment(Displays(std::nullopt));
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--info", m_map}, std::vector<std::string>{m_map},
          std::vector<std::string>{"--export", m_dir.Path("a.png"), m_map}}) {
        const ProgramResult line = RunProgram(VELLUM_EXE, args);
        const ProgramResult window = RunProgram(VELLUM_WINDOW_EXE, args);
        EXPECT_EQ(window.exitCode, line.exitCode) << args[0];
        EXPECT_EQ(window.out, line.out) << args[0];
        EXPECT_EQ(window.err, line.err) << args[0];
    }
}

// What the descriptor of a running process refers to, as /proc tells; empty when it is not open.
std::string DescriptorTarget(pid_t pid, int fd)
{
    const std::string link = "/proc/" + std::to_string(pid) + "/fd/" + std::to_string(fd);
    char target[256];
    const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
    return length > 0 ? std::string(target, static_cast<std::size_t>(length)) : std::string();
}

// Started with its standard output and error closed, the window keeps their numbers on /dev/null
// for its whole life: the descriptors its application object opens (the display's connection,
// the event loop's) take other numbers, and nothing written to a standard stream reaches them.
TEST_F(NoDisplay, AWindowStartedWithClosedStreamsKeepsThemOffItsOwnDescriptors)
{
    const ScopedEnvironment environment(
        Variables{{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_CONFIG_HOME", m_dir.Path("config")}});
    posix_spawn_file_actions_t actions;
    ASSERT_EQ(::posix_spawn_file_actions_init(&actions), 0);
    ::posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
    ::posix_spawn_file_actions_addclose(&actions, STDERR_FILENO);
    std::string program = VELLUM_EXE;
    std::vector<char*> argv{program.data(), const_cast<char*>(m_map.c_str()), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(::posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    ::posix_spawn_file_actions_destroy(&actions);
    // Up once the map is open, which puts it on the recent list in the settings.
    const std::string settings = m_dir.Path("config/vellum/vellum.conf");
    bool up = false;
    for (int wait = 0; wait < 200 && !up; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        up = ::access(settings.c_str(), F_OK) == 0;
    }
    EXPECT_TRUE(up) << "the window did not start";
    EXPECT_EQ(DescriptorTarget(pid, STDOUT_FILENO), "/dev/null");
    EXPECT_EQ(DescriptorTarget(pid, STDERR_FILENO), "/dev/null");
    ::kill(pid, SIGTERM);
    int status = 0;
    ::waitpid(pid, &status, 0);
}

} // namespace
