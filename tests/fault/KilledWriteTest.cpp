// The program killed while it writes a picture: the old file stays, and nothing is left beside
// it, because the new file has no name until it is complete.

#include "MapFileWriter.h"
#include "support/MapFixtures.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

// Spawns the real program to export a large map over an existing picture, and polls its open
// descriptors under /proc until one points into the test's folder. The kill lands only after that
// sighting or when the polling runs out. The folder's names and the old bytes are then compared
// with what was there before the spawn.
extern char** environ;

namespace {

// True once the process holds a descriptor on something in the folder: the file being written.
bool WritesInto(pid_t pid, const std::string& dir)
{
    std::error_code error;
    const std::string fds = "/proc/" + std::to_string(pid) + "/fd";
    // A folder that cannot be opened gives an empty loop, so a process already gone counts as not
    // writing.
    for (const auto& entry : std::filesystem::directory_iterator(fds, error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        // The map being read lies in the same folder, so its descriptor must not count as the
        // output.
        if (target.rfind(dir + "/", 0) == 0 && target.find(".map") == std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(KilledWrite, LeavesTheOldPictureAndNothingBesideIt)
{
    TempDir dir;
    const std::string map = dir.Path("big.map");
    std::vector<std::uint32_t> cells(1000 * 1000);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = static_cast<std::uint32_t>(i * 2654435761u >> 24);
    }
    ASSERT_TRUE(WriteMapFile(map, EncodeMapFile(Header(1000, 1000), cells)));
    const std::string png = dir.Path("out.png");
    WriteFileBytes(png, "old");
    const std::set<std::string> before = FolderNames(dir.Dir());

    const char* argv[] = {VELLUM_EXE, "--export",  png.c_str(), "--mode",
                          "13",       map.c_str(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, VELLUM_EXE, &actions, nullptr, const_cast<char**>(argv), environ),
              0);
    posix_spawn_file_actions_destroy(&actions);
    bool caught = false;
    // 3000 polls with 2 ms sleeps wait at least 6 seconds before giving up.
    for (int i = 0; i < 3000 && !caught; ++i) {
        caught = WritesInto(pid, dir.Dir());
        if (!caught) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    ::kill(pid, SIGKILL);
    int status = 0;
    // Reaping comes before the checks, so the process can no longer change the folder.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(caught) << "the export ended before it was seen writing";
    // An export that finished between the sighting and the kill exits normally and fails here.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(FolderNames(dir.Dir()), before) << "something was left beside the picture";
    EXPECT_EQ(ReadFileBytes(png), "old");
}
