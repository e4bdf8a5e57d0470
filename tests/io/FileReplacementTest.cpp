// The write rule on real files of every kind: what each kind of target becomes, what is refused
// and why, and that nothing is left beside a target however the write ends.

#include "io/File.h"

#include "support/FifoReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr unsigned kReplace = CFile::modeCreate | CFile::modeWrite | CFile::modeReplace;
const std::string kOld = "the old contents, longer than the new";
const std::string kNew = "new";

struct stat StatOf(const std::string& path)
{
    struct stat st
    {
    };
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

mode_t CurrentUmask()
{
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Writes kNew by the rule; the error of Open or Close, none when both succeed.
CFileException::Cause WriteNew(const std::string& path, std::string* message = nullptr)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, kReplace, &error)) {
        if (message) {
            *message = error.GetErrorMessage();
        }
        return error.GetCause();
    }
    try {
        file.Write(kNew.data(), kNew.size());
        file.Close();
    } catch (const CFileException& thrown) {
        if (message) {
            *message = thrown.GetErrorMessage();
        }
        return thrown.GetCause();
    }
    return CFileException::none;
}

} // namespace

TEST(FileReplacement, RegularFilesAndNewNamesAreReplacedWholeKeepingTheirMode)
{
    struct Case
    {
        const char* name;
        bool exists;
        mode_t mode;
    };
    const Case cases[] = {
        {"NewName", false, 0},
        {"PrivateFile", true, 0600},
        {"SharedFile", true, 0664},
        {"ExecutableFile", true, 0755},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.Path("out.ini");
        ino_t oldInode = 0;
        if (c.exists) {
            WriteFileBytes(path, kOld);
            ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
            oldInode = StatOf(path).st_ino;
        }
        ASSERT_EQ(WriteNew(path), CFileException::none);
        EXPECT_EQ(ReadFileBytes(path), kNew);
        const struct stat st = StatOf(path);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        EXPECT_EQ(st.st_mode & 07777, c.exists ? c.mode : 0666 & ~CurrentUmask());
        if (c.exists) {
            EXPECT_NE(st.st_ino, oldInode) << "written in place, not replaced";
        }
        EXPECT_EQ(FolderNames(dir.Dir()), std::set<std::string>{"out.ini"});
    }
}

TEST(FileReplacement, ALinkIsFollowedAndItsTargetReplaced)
{
    struct Case
    {
        const char* name;
        std::string link; // what the link holds
        bool targetExists;
    };
    const Case cases[] = {
        {"Relative", "real.ini", true},
        {"IntoASubfolder", "sub/real.ini", true},
        {"Dangling", "real.ini", false},
        {"Chain", "link2", true}, // link2 -> real.ini
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::filesystem::create_directory(dir.Path("sub"));
        const std::string real =
            c.link == "sub/real.ini" ? dir.Path("sub/real.ini") : dir.Path("real.ini");
        if (c.targetExists) {
            WriteFileBytes(real, kOld);
            ASSERT_EQ(::chmod(real.c_str(), 0640), 0);
        }
        if (c.link == "link2") {
            ASSERT_EQ(::symlink("real.ini", dir.Path("link2").c_str()), 0);
        }
        const std::string link = dir.Path("link.ini");
        ASSERT_EQ(::symlink(c.link.c_str(), link.c_str()), 0);

        ASSERT_EQ(WriteNew(link), CFileException::none);
        EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode)) << "the link itself was replaced";
        EXPECT_EQ(ReadFileBytes(real), kNew);
        if (c.targetExists) {
            EXPECT_EQ(StatOf(real).st_mode & 07777, 0640u);
        }
    }

    TempDir dir;
    const std::string loop = dir.Path("loop");
    ASSERT_EQ(::symlink("loop", loop.c_str()), 0);
    std::string message;
    EXPECT_EQ(WriteNew(loop, &message), CFileException::badPath);
    EXPECT_EQ(message, loop + " contains an invalid path.");
}

TEST(FileReplacement, DevicesAreWrittenInPlaceAndTheirErrorsReported)
{
    TempDir dir;
    const std::string null = TestDevice(dir, "null"), full = TestDevice(dir, "full");
    ASSERT_EQ(WriteNew(null), CFileException::none);
    EXPECT_TRUE(S_ISCHR(StatOf(null).st_mode)) << null << " is no device any more";

    std::string message;
    EXPECT_EQ(WriteNew(full, &message), CFileException::diskFull);
    EXPECT_EQ(message, "The disk is full while accessing " + full + ".");
    EXPECT_TRUE(S_ISCHR(StatOf(full).st_mode));
}

TEST(FileReplacement, AFifoIsWrittenToItsReaderAndRefusedWithoutOne)
{
    TempDir dir;
    const std::string fifo = dir.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // Nobody reads: refused at once rather than waiting.
    EXPECT_NE(WriteNew(fifo), CFileException::none);

    CFileException::Cause cause = CFileException::genericException;
    const std::string received = WrittenIntoFifo(fifo, [&] { cause = WriteNew(fifo); });
    EXPECT_EQ(cause, CFileException::none);
    EXPECT_EQ(received, kNew);
    EXPECT_TRUE(S_ISFIFO(StatOf(fifo).st_mode));
}

TEST(FileReplacement, RefusesFoldersReadOnlyFilesAndDisksWithTheReason)
{
    TempDir dir;
    const std::string readOnly = dir.Path("locked.ini");
    WriteFileBytes(readOnly, kOld);
    // Read-only for everyone, root too: the system would let root write it, the rule does not.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const std::string linkToReadOnly = dir.Path("link.ini");
    ASSERT_EQ(::symlink("locked.ini", linkToReadOnly.c_str()), 0);
    const std::string folderLink = dir.Path("folder-link");
    ASSERT_EQ(::symlink(dir.Dir().c_str(), folderLink.c_str()), 0);
    struct Case
    {
        std::string path;
        CFileException::Cause cause;
        std::string message;
    };
    const std::vector<Case> cases = {
        {dir.Dir(), CFileException::accessDenied, "Access to " + dir.Dir() + " was denied."},
        {folderLink, CFileException::accessDenied, "Access to " + folderLink + " was denied."},
        {readOnly, CFileException::accessDenied, "Access to " + readOnly + " was denied."},
        {linkToReadOnly, CFileException::accessDenied,
         "Access to " + linkToReadOnly + " was denied."},
        {dir.Path("no/such/folder.ini"), CFileException::fileNotFound,
         dir.Path("no/such/folder.ini") + " was not found."},
    };
    for (const Case& c : cases) {
        std::string message;
        EXPECT_EQ(WriteNew(c.path, &message), c.cause) << c.path;
        EXPECT_EQ(message, c.message);
    }
    EXPECT_EQ(ReadFileBytes(readOnly), kOld);
    EXPECT_EQ(FolderNames(dir.Dir()), (std::set<std::string>{"locked.ini", "link.ini", "folder-link"}));

    // A disk, where one can be made.
    const std::string disk = dir.Path("disk");
    if (::mknod(disk.c_str(), S_IFBLK | 0600, makedev(7, 200)) == 0) {
        std::string message;
        EXPECT_EQ(WriteNew(disk, &message), CFileException::notRegularFile);
        EXPECT_EQ(message, disk + " is not a regular file.");
        EXPECT_TRUE(S_ISBLK(StatOf(disk).st_mode));
    }
}

TEST(FileReplacement, AFolderThatTakesNoNewFileGetsTheFileWrittenInPlace)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "root may add files to any folder";
    }
    TempDir dir;
    const std::string path = dir.Path("out.ini");
    WriteFileBytes(path, kOld);
    ASSERT_EQ(::chmod(dir.Dir().c_str(), 0500), 0);
    EXPECT_EQ(WriteNew(path), CFileException::none);
    ::chmod(dir.Dir().c_str(), 0700);
    EXPECT_EQ(ReadFileBytes(path), kNew);
}

TEST(FileReplacement, DashIsTheStandardOutput)
{
    TempDir dir;
    const std::string captured = dir.Path("stdout");
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int into = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(into, 0);
    ::dup2(into, STDOUT_FILENO);
    ::close(into);
    const CFileException::Cause cause = WriteNew("-");
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);
    EXPECT_EQ(cause, CFileException::none);
    EXPECT_EQ(ReadFileBytes(captured), kNew);
    EXPECT_FALSE(std::filesystem::exists("-"));
}

TEST(FileReplacement, AWriteThatEndsEarlyLeavesTheOldFileAndNothingBesideIt)
{
    struct Case
    {
        const char* name;
        bool exists;
        std::function<void(CFile&)> end; // after the new bytes are written
    };
    const Case cases[] = {
        {"AbandonedOverAFile", true, [](CFile&) {}},
        {"AbandonedNewName", false, [](CFile&) {}},
        {"KilledOverAFile", true, [](CFile&) { ::raise(SIGKILL); }},
        {"KilledNewName", false, [](CFile&) { ::raise(SIGKILL); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.Path("out.png");
        if (c.exists) {
            WriteFileBytes(path, kOld);
        }
        const std::set<std::string> before = FolderNames(dir.Dir());
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            {
                CFile file;
                if (!file.Open(path, kReplace)) {
                    ::_exit(3);
                }
                const std::string bytes(200 * 1024, 'x'); // past the buffer: some reach the disk
                file.Write(bytes.data(), bytes.size());
                c.end(file);
            }
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE((WIFEXITED(status) && WEXITSTATUS(status) == 0) ||
                    (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL));
        EXPECT_EQ(FolderNames(dir.Dir()), before);
        if (c.exists) {
            EXPECT_EQ(ReadFileBytes(path), kOld);
        }
    }
}
