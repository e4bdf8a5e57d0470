// The window and the command line when memory runs out while maps open: every step either
// succeeds or says there is not enough memory, and nothing ends the program by a signal.

#include "MapFileWriter.h"
#include "app/ChildFrame.h"
#include "app/CommandLine.h"
#include "app/MainFrame.h"
#include "app/MemoryRoom.h"
#include "app/VellumApp.h"
#include "support/FileLimits.h"
#include "support/MapFixtures.h"
#include "support/ModalDriver.h"
#include "support/Settle.h"
#include "support/TempDir.h"
#include "ui/VellumDoc.h"

#include <QMdiArea>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <signal.h>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

// Only the plain build runs under an address-space limit: the sanitizers' shadow memory does not
// fit under one.
#if !VELLUM_SANITIZED
namespace {

constexpr std::size_t kMegabyte = 1024 * 1024;

// Maps of a million cells each, which take some 4 MB in a window.
std::vector<std::string> LargeMaps(const TempDir& dir, int count)
{
    const std::string file =
        EncodeMapFile(Header(1000, 1000), std::vector<std::uint32_t>(1000 * 1000, 7));
    std::vector<std::string> maps;
    for (int i = 0; i < count; ++i) {
        maps.push_back(dir.Path("m" + std::to_string(i) + ".map"));
        EXPECT_TRUE(WriteMapFile(maps.back(), file));
    }
    return maps;
}

// In a child process: the window started on the maps with `room` bytes of address space to
// spare, then New and New Window. Prints each box and the windows made, and exits 0 when every
// map, New and New Window made its window, holding its map, or said in a box that there is not
// enough memory, and exits 2 when the main window itself said so.
[[noreturn]] void StartWithRoom(const std::vector<std::string>& maps, std::size_t room)
{
    // As the program does.
    ReserveLessAddressSpace();
    LimitAddressSpace(room);
    CVellumApp app;
    ModalScript boxes; // every box, recorded and answered
    try {
        app.InitInstance(maps);
    } catch (const std::bad_alloc&) {
        std::fprintf(stderr, "no main window\n");
        std::_Exit(2);
    }
    std::size_t steps = maps.size();
    app.OnFileNew();
    ++steps;
    if (app.GetMainFrame()->GetActiveFrame()) {
        app.OnWindowNew();
        ++steps;
    }
    Settle();
    bool ok = true;
    for (const QString& box : boxes.Strays()) {
        std::fprintf(stderr, "%s\n", qPrintable(box));
        ok = ok && box.startsWith("Vellum: There is not enough memory to ");
    }
    std::size_t windows = 0;
    for (const auto& document : app.GetDocuments()) {
        windows += document->GetViews().size();
        // A map that opened is the whole map: its cells were had.
        ok = ok && (document->GetPathName().empty() || document->GetGrid().HasCells());
    }
    std::fprintf(stderr, "%zu windows, %zu boxes\n", windows,
                 static_cast<std::size_t>(boxes.Strays().size()));
    ok = ok && windows == static_cast<std::size_t>(
                              app.GetMainFrame()->GetMdiArea()->subWindowList().size());
    // A step undone leaves the window before it as it was: maximized, as every window opens.
    const CChildFrame* active = app.GetMainFrame()->GetActiveFrame();
    ok = ok && (!active || active->isMaximized());
    std::_Exit(ok && windows + boxes.Strays().size() == steps ? 0 : 1);
}

// How a run of the program ended: by itself, with its exit code or its signal, or not at all
// before it settled (a box or the event loop waiting for the user).
struct RunEnd
{
    bool settled = false;
    int exitCode = -1;
    int signal = 0;
    std::string err;
};

long CpuTicks(pid_t pid)
{
    std::istringstream stat(ReadFileBytes("/proc/" + std::to_string(pid) + "/stat"));
    std::string field;
    // After the name in parentheses (which may hold blanks): state is field 3, utime and stime
    // fields 14 and 15.
    std::getline(stat, field, ')');
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && stat >> field; ++i) {
        if (i == 14) {
            utime = std::atol(field.c_str());
        } else if (i == 15) {
            stime = std::atol(field.c_str());
        }
    }
    return utime + stime;
}

// Runs the program on the maps under `ulimit -v`, until it ends or has used no processor time
// for a second (then it is ended).
RunEnd RunUnderLimit(const std::vector<std::string>& maps, int limitKb)
{
    TempDir dir;
    const std::string errPath = dir.Path("err");
    std::string command = "ulimit -v " + std::to_string(limitKb) + "; exec \"$0\" \"$@\"";
    std::vector<std::string> args = {"/bin/sh", "-c", command, VELLUM_EXE};
    args.insert(args.end(), maps.begin(), maps.end());
    std::vector<char*> argv;
    for (std::string& arg : args) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT, 0600);
    pid_t pid = 0;
    RunEnd end;
    const int spawned = posix_spawn(&pid, "/bin/sh", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "the program could not be started";
        return end;
    }
    int status = 0;
    long ticks = -1;
    int idle = 0;
    // A minute at most; a program still busy then has hung.
    for (int poll = 0; poll < 600; ++poll) {
        if (waitpid(pid, &status, WNOHANG) == pid) {
            end.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            end.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
            end.err = ReadFileBytes(errPath);
            return end;
        }
        const long now = CpuTicks(pid);
        idle = now == ticks ? idle + 1 : 0;
        ticks = now;
        if (idle >= 10) {
            end.settled = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    EXPECT_TRUE(end.settled) << "still busy after a minute under " << limitKb << " KB";
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
    end.err = ReadFileBytes(errPath);
    return end;
}

} // namespace
#endif

// Each step needs memory beyond what it keeps: with little room the main window is not made, with
// more some maps open and the others are refused one by one, and New and New Window likewise.
TEST(WindowMemory, EveryOpenNewAndNewWindowMakesItsWindowOrSaysThereIsNotEnoughMemory)
{
#if VELLUM_SANITIZED
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    const std::vector<std::string> maps = LargeMaps(dir, 16);
    EXPECT_EXIT(StartWithRoom(maps, 24 * kMegabyte), ::testing::ExitedWithCode(2),
                "^no main window\n$");
    for (const std::size_t room : {70 * kMegabyte, 90 * kMegabyte, 110 * kMegabyte}) {
        SCOPED_TRACE(room / kMegabyte);
        EXPECT_EXIT(StartWithRoom(maps, room), ::testing::ExitedWithCode(0),
                    "Vellum: There is not enough memory to open .*m[0-9]+\\.map\\.\n.*"
                    "[0-9]+ windows, [0-9]+ boxes\n$");
    }
#endif
}

// The program itself, started on many large maps under an address-space limit at several levels:
// it ends by itself with an exit code, saying so when the main window could not be made, or
// waits for the user; it never dies of a signal.
TEST(WindowMemory, TheProgramNeverDiesOfASignalWhenMemoryRunsOutWhileMapsOpen)
{
#if VELLUM_SANITIZED
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
    TempDir dir;
    const std::vector<std::string> maps = LargeMaps(dir, 24);
    for (const int limitKb : {110000, 130000, 160000, 250000, 400000, 700000}) {
        SCOPED_TRACE(limitKb);
        const RunEnd end = RunUnderLimit(maps, limitKb);
        EXPECT_EQ(end.signal, 0) << end.err;
        if (end.exitCode == 1) {
            EXPECT_NE(end.err.find("vellum: There is not enough memory to open the main window.\n"),
                      std::string::npos)
                << end.err;
        } else if (!end.settled) {
            // The system's loader, before the program runs, says it cannot map a library.
            EXPECT_EQ(end.exitCode, 127) << end.err;
        }
    }
#endif
}

// On the command line, cells that cannot be had are want of memory, not a file that is no map.
TEST(WindowMemory, TheCommandLineTellsCellsThatCannotBeHadFromAFileThatIsNoMap)
{
#if VELLUM_SANITIZED
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    TempDir dir;
    // A header of a million four-byte cells, and no cells after it.
    const std::string map = dir.Path("big.map");
    WriteFileBytes(map, EncodeMapFile(Header(1000, 1000, 4), {}, false));
    const std::string png = dir.Path("o.png");
    auto runWithLittleMemory = [&](const std::vector<std::string>& args) {
        const CommandLine command = ParseCommandLine(args);
        std::ostringstream out, err;
        LimitAddressSpace(kMegabyte);
        const int code = RunCommandLine(command, out, err);
        std::fprintf(stderr, "%s", err.str().c_str());
        std::_Exit(code);
    };
    EXPECT_EXIT(runWithLittleMemory({"--info", map}), ::testing::ExitedWithCode(1),
                "^vellum: not enough memory to read .*big\\.map\n$");
    EXPECT_EXIT(runWithLittleMemory({"--export", png, map}), ::testing::ExitedWithCode(1),
                "^vellum: not enough memory to draw .*big\\.map into .*o\\.png; nothing was "
                "written\n$");
    EXPECT_FALSE(std::filesystem::exists(png));
#endif
}
