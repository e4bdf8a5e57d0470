/*
 * Checks opening, reading, writing and error reporting on real files, pipes, sockets and devices.
 * The tests open a CFile or CStdioFile on paths in a temporary folder or on system files, then
 * compare bytes or message texts with fixed expectations. A failed Open is told by its return
 * value and the exception object passed in, while errors in reading and writing are thrown. Whole
 * files are read or written by separate helpers where a reference is needed, so reader and writer
 * do not vouch for each other.
 */
#include "io/File.h"
#include "io/StdioFile.h"

#include "support/FileLimits.h"
#include "support/SocketFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <random>

TEST(File, ReadsBackWhatWasWrittenInPiecesOfAnySize)
{
    TempDir dir;
    const std::string path = dir.Path("bytes.bin");
    // Megabytes: the disk is started on what is written while the writes go on.
    std::string bytes(3 * 1024 * 1024 + 300 * 1024, '\0');
    // A fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (char& c : bytes) {
        c = static_cast<char>(random());
    }
    {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
        // Small writes, then one larger than the buffer.
        for (std::size_t i = 0; i < 1000; ++i) {
            // The 1000 writes cover bytes 0 to 2999; the single write after them starts at 3000
            // and hands over the rest.
            file.Write(bytes.data() + i * 3, 3);
        }
        file.Write(bytes.data() + 3000, bytes.size() - 3000);
        file.Close();
    }
    ASSERT_EQ(ReadFileBytes(path), bytes);

    // Piece sizes that cross the buffer's edges in every way, and one larger than the buffer.
    for (std::size_t piece : {1, 3, 4, 4095, 65536, 65537, 200000}) {
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeRead));
        std::string back;
        std::string chunk(piece, '\0');
        std::size_t got;
        while ((got = file.Read(chunk.data(), piece)) > 0) {
            back.append(chunk, 0, got);
            if (got < piece) {
                // A short read is allowed at the end only, so the next one must give 0. The file
                // has 3452928 bytes: pieces of 200000 end with a short one of 52928, while pieces
                // of 4 fit evenly and the loop ends on a read of 0.
                EXPECT_EQ(file.Read(chunk.data(), piece), 0u) << "short read before the end";
                break;
            }
        }
        EXPECT_EQ(back, bytes) << piece;
    }
}

TEST(File, RefusesWhatItCannotOpenWithTheReason)
{
    TempDir dir;
    const std::string fifo = dir.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case
    {
        std::string path;
        unsigned flags;
        CFileException::Cause cause;
        std::string message;
    };
    const std::vector<Case> cases = {
        {dir.Path("missing.map"), CFile::modeRead, CFileException::fileNotFound,
         dir.Path("missing.map") + " was not found."},
        {dir.Path("no/such/dir.ini"), CFile::modeCreate | CFile::modeWrite,
         CFileException::fileNotFound, dir.Path("no/such/dir.ini") + " was not found."},
        {dir.Dir(), CFile::modeRead, CFileException::accessDenied,
         "Access to " + dir.Dir() + " was denied."},
        {dir.Dir(), CFile::modeCreate | CFile::modeWrite, CFileException::accessDenied,
         "Access to " + dir.Dir() + " was denied."},
        // A pipe with no writer would block a plain open for ever.
        {fifo, CFile::modeRead, CFileException::notRegularFile, fifo + " is not a regular file."},
        {"/dev/zero", CFile::modeRead, CFileException::notRegularFile,
         "/dev/zero is not a regular file."},
    };
    for (const Case& c : cases) {
        CFile file;
        CFileException error;
        // A refused Open must leave the object closed, and the error carries the path as given
        // besides the cause and the text.
        EXPECT_FALSE(file.Open(c.path, c.flags, &error)) << c.path;
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(error.GetCause(), c.cause) << c.path;
        EXPECT_EQ(error.GetErrorMessage(), c.message);
        EXPECT_EQ(error.GetFileName(), c.path);
    }
}

TEST(File, CreatingTruncatesAnExistingFile)
{
    TempDir dir;
    const std::string path = dir.Path("old.txt");
    WriteFileBytes(path, "a much longer previous content");
    CFile file;
    ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite));
    // Three bytes over the old text without truncation would leave "newuch longer previous
    // content".
    file.Write("new", 3);
    file.Close();
    EXPECT_EQ(ReadFileBytes(path), "new");
}

TEST(File, AReadErrorIsThrownNotTakenForTheEnd)
{
    CFile file;
    // This file opens as a regular one, but reading at offset 0 asks for memory at address 0,
    // which is not mapped, and the system answers with an error, not with an end of file.
    ASSERT_TRUE(file.Open("/proc/self/mem", CFile::modeRead));
    char byte;
    EXPECT_THROW(file.Read(&byte, 1), CFileException);
}

TEST(StdioFile, ReadsLinesWithoutTheirLineEnds)
{
    struct Case
    {
        std::string bytes;
        std::vector<std::string> lines;
    };
    const std::string longLine(100000, 'x');
    // A line ends at \n and loses a \r just before it; a \r elsewhere stays. A last line without
    // an end still counts, an empty line is a line, and an empty file has none.
    const std::vector<Case> cases = {
        {"", {}},
        {"one\r\ntwo\r\n", {"one", "two"}},
        {"one\ntwo", {"one", "two"}},
        {"\n\r\n", {"", ""}},
        {"mid\rline\n", {"mid\rline"}},
        {longLine + "\r\n" + longLine, {longLine, longLine}},
    };
    TempDir dir;
    for (const Case& c : cases) {
        const std::string path = dir.Path("lines.txt");
        WriteFileBytes(path, c.bytes);
        CStdioFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeRead));
        std::vector<std::string> lines;
        std::string line;
        while (file.ReadString(line)) {
            lines.push_back(line);
        }
        EXPECT_EQ(lines, c.lines) << c.bytes.substr(0, 20);
    }
}

// Each reason the system gives is named, none left to "an unexpected error".
TEST(FileException, NamesTheReasonOfEveryErrorAUserMeets)
{
    struct Case
    {
        int error;
        std::string message;
    };
    // Different errors may share one text, as ENXIO and ENODEV do, and EROFS reads like any denied
    // access.
    const Case cases[] = {
        {EFBIG, "The file f.png is too large."},
        {EPIPE, "No one reads f.png any more."},
        {ENXIO, "The device f.png is not there."},
        {ENODEV, "The device f.png is not there."},
        {EBUSY, "f.png is busy."},
        {EBADF, "f.png is not open for writing."},
        {ENOSPC, "The disk is full while accessing f.png."},
        {EROFS, "Access to f.png was denied."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            CFileException(CFileException::CauseFromErrno(c.error), "f.png").GetErrorMessage(),
            c.message)
            << c.error;
    }
}

// One error of open stands for a FIFO without a reader, a socket and a device that is not there;
// the file's kind tells them apart.
TEST(File, ANameThatIsNoFileIsRefusedForWhatItIs)
{
    TempDir dir;
    const std::string socketPath = dir.Path("socket");
    const SocketFile socket(socketPath);
    ASSERT_TRUE(socket.IsBound());
    constexpr unsigned kReplace = CFile::modeCreate | CFile::modeWrite | CFile::modeReplace;
    struct Case
    {
        std::string path;
        unsigned flags;
        std::string message;
    };
    const std::string fifo = dir.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::vector<Case> cases = {
        {fifo, kReplace, "No one reads the FIFO " + fifo + "."},
        {socketPath, CFile::modeRead, socketPath + " is not a regular file."},
        {socketPath, kReplace, socketPath + " is not a regular file."},
    };
    // A device node whose device the system lacks (a number of the range for local use).
    const std::string absent = dir.Path("absent");
    // Making the node needs privileges, so this case joins the list only where mknod succeeds.
    if (::mknod(absent.c_str(), S_IFCHR | 0666, makedev(240, 77)) == 0) {
        cases.push_back({absent, kReplace, "The device " + absent + " is not there."});
    }
    for (const Case& c : cases) {
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(c.path, c.flags, &error)) << c.path;
        EXPECT_EQ(error.GetErrorMessage(), c.message);
    }
}

TEST(File, AWriteBeyondTheFileSizeLimitSaysTheFileIsTooLarge)
{
    TempDir dir;
    const std::string path = dir.Path("big.png");
    const std::string bytes(256 * 1024, 'x');
    std::string message;
    {
        // The limit outlasts file, which is declared later and so destroyed first. The 256 KiB
        // therefore meet the 64 KiB limit whether they go out in Write or in Close, and the checks
        // after the block run once the limit object is gone.
        FileSizeLimit limit(64 * 1024);
        CFile file;
        ASSERT_TRUE(file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::modeReplace));
        try {
            file.Write(bytes.data(), bytes.size());
            file.Close();
        } catch (const CFileException& error) {
            message = error.GetErrorMessage();
        }
    }
    EXPECT_EQ(message, "The file " + path + " is too large.");
    // Opened with modeReplace, a new file whose writing failed must not appear under its name.
    EXPECT_FALSE(std::filesystem::exists(path));
}
