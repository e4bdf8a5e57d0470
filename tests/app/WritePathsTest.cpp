// Both files the command line writes, the picture and the palette, onto every kind of target:
// one rule for both, and a message with the reason when the rule refuses.

#include "MapFileWriter.h"
#include "support/CaseName.h"
#include "support/FifoReader.h"
#include "support/OtherUser.h"
#include "support/RunProgram.h"
#include "support/SocketFile.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the built program as a child process and checks what it leaves behind: the exit code, the
// text on standard error, and the type, mode and bytes of the target. The WritePath cases run once
// per entry of kWriters, so the picture and the palette meet the same targets: SetUp makes a small
// map, WriteTo turns a target into that writer's arguments, and looksRight judges the result by
// its first bytes. The tests of a broken standard output start the program through a shell or
// posix_spawn, as they must prepare its descriptors first. The last tests compare warnings with
// their exact text.
extern char** environ;

namespace {

const std::string kOld = "old contents";

ProgramResult Vellum(const std::vector<std::string>& args)
{
    return RunProgram(VELLUM_EXE, args);
}

bool Contains(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

bool IsPng(const std::string& bytes)
{
    // compare() cuts the length to what is there, so an empty or short output is a mismatch and
    // not an exception. The eight signature bytes are checked, not the picture after them.
    return bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") == 0;
}

bool IsPalette(const std::string& bytes)
{
    // Eight characters and the line end make the ten bytes, so a file that ends its first line
    // with a bare "\n" does not pass.
    return bytes.compare(0, 10, "[Colors]\r\n") == 0;
}

const std::string kSetpriv = "/usr/bin/setpriv";

struct Writer
{
    const char* name;
    // A plain function pointer, so the lambdas in kWriters cannot capture anything: target and map
    // come in as arguments, and a writer that needs no map ignores the second.
    std::vector<std::string> (*args)(const std::string& target, const std::string& map);
    bool (*looksRight)(const std::string& bytes);
};

const Writer kWriters[] = {
    {"Export",
     [](const std::string& target, const std::string& map) {
         return std::vector<std::string>{"--export", target, "--mode", "0", map};
     },
     IsPng},
    {"SaveColors",
     [](const std::string& target, const std::string&) {
         // No map is passed: the palette has to be written without one.
         return std::vector<std::string>{"--save-colors", target, "--set-color", "1=ff0000"};
     },
     IsPalette},
};

// googletest builds a new fixture for each case and writer, so a run starts with a folder that
// holds nothing but a.map. The folder listings in the tests depend on that: a new file made in
// SetUp has to be added to them.
class WritePath : public ::testing::TestWithParam<Writer>
{
protected:
    void SetUp() override
    {
        MapFileHeader header;
        header.width = 3;
        header.height = 2;
        m_map = m_dir.Path("a.map");
        // The six values fill the 3 x 2 cells of the header; change the size and the list
        // together.
        WriteFileBytes(m_map, EncodeMapFile(header, {0, 1, 2, 3, 4, 5}));
    }

    ProgramResult WriteTo(const std::string& target)
    {
        return Vellum(GetParam().args(target, m_map));
    }

    TempDir m_dir;
    std::string m_map;
};

} // namespace

TEST_P(WritePath, ARegularFileIsReplacedKeepingItsMode)
{
    const std::string target = m_dir.Path("out");
    WriteFileBytes(target, kOld);
    // Set with chmod, as the mode given at creation is subject to the umask. 0640 also differs
    // from the usual 0644, so a replacement made with default permissions shows up below.
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    const ProgramResult result = WriteTo(target);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(GetParam().looksRight(ReadFileBytes(target)));
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    // The mask drops the file type and keeps the permission bits together with set-user-ID,
    // set-group-ID and sticky.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // A temporary file left beside the target would appear here as a third name.
    EXPECT_EQ(FolderNames(m_dir.Dir()), (std::set<std::string>{"a.map", "out"}));
}

TEST_P(WritePath, ALinkKeepsPointingAtItsNewTarget)
{
    const std::string target = m_dir.Path("target");
    WriteFileBytes(target, kOld);
    const std::string link = m_dir.Path("link");
    // The link's text is relative, so it resolves from the link's own folder, whatever the working
    // directory of the program is.
    ASSERT_EQ(::symlink("target", link.c_str()), 0);
    const ProgramResult result = WriteTo(link);
    ASSERT_EQ(result.exitCode, 0) << result.err;
    struct stat st;
    // lstat looks at the link itself. stat would follow it, and could not tell a kept link from a
    // regular file put in its place.
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_TRUE(GetParam().looksRight(ReadFileBytes(target)));
}

TEST_P(WritePath, DevicesAreWrittenInPlace)
{
    const std::string null = TestDevice(m_dir, "null"), full = TestDevice(m_dir, "full");
    const ProgramResult toNull = WriteTo(null);
    EXPECT_EQ(toNull.exitCode, 0) << toNull.err;
    struct stat st;
    ASSERT_EQ(::stat(null.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << null << " became a file";

    // The device refuses the data, which has to come out as exit 1 and a message naming the path
    // as it was given. The node is examined again afterwards, because a failed write must not turn
    // it into a file either.
    const ProgramResult toFull = WriteTo(full);
    EXPECT_EQ(toFull.exitCode, 1);
    EXPECT_EQ(toFull.err, "vellum: The disk is full while accessing " + full + ".\n");
    ASSERT_EQ(::stat(full.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));
}

TEST_P(WritePath, AFifoIsWrittenToItsReader)
{
    const std::string fifo = m_dir.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ProgramResult result;
    // A FIFO passes data only while someone has it open for reading, so the program runs inside
    // the callback, while the helper reads. result is filled in there and is valid once the helper
    // has returned.
    const std::string received = WrittenIntoFifo(fifo, [&] { result = WriteTo(fifo); });
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(GetParam().looksRight(received));
}

TEST_P(WritePath, RefusalsGiveTheReasonAndTouchNothing)
{
    const std::string readOnly = m_dir.Path("locked");
    WriteFileBytes(readOnly, kOld);
    // The folder is writable, so a rename over this file would succeed; the refusal has to come
    // from the file's own mode. There is no exception for root, who could open the file in spite
    // of 0444.
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    const std::string folder = m_dir.Path("folder");
    std::filesystem::create_directory(folder);
    const std::string fifo = m_dir.Path("fifo"), socket = m_dir.Path("socket");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const SocketFile listening(socket);
    // The path of a Unix socket has a small fixed limit, so a long temporary folder can make the
    // bind fail. It is printed to make that easy to recognise.
    ASSERT_TRUE(listening.IsBound()) << socket;
    struct Case
    {
        std::string target;
        std::string message;
    };
    const Case cases[] = {
        {readOnly, "Access to " + readOnly + " was denied."},
        {folder, "Access to " + folder + " was denied."},
        {m_dir.Path("missing/out"), m_dir.Path("missing/out") + " was not found."},
        {fifo, "No one reads the FIFO " + fifo + "."},
        {socket, socket + " is not a regular file."},
    };
    for (const Case& c : cases) {
        const ProgramResult result = WriteTo(c.target);
        EXPECT_EQ(result.exitCode, 1) << c.target;
        // The whole of standard error is compared, so a second message or a stray warning fails
        // the case too.
        EXPECT_EQ(result.err, "vellum: " + c.message + "\n");
    }
    EXPECT_EQ(ReadFileBytes(readOnly), kOld);
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    // Neither the absent folder "missing" nor a temporary file may have been created by the
    // refused writes.
    EXPECT_EQ(FolderNames(m_dir.Dir()),
              (std::set<std::string>{"a.map", "locked", "folder", "fifo", "socket"}));
}

// The case of a program run by root on another user's link: the link's target stays as it was.
TEST_P(WritePath, AnotherUsersLinkInAStickyFolderIsRefused)
{
    if (!CanBeOtherUser()) {
        GTEST_SKIP() << "only root can give a link to another user";
    }
    const std::string shared = m_dir.Path("x"), important = m_dir.Path("important.conf");
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    // mkdir's mode is subject to the umask, so the sticky bit and write permission for everyone
    // are set in a second step that applies exactly.
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    WriteFileBytes(important, kOld);
    const std::string link = shared + "/picture.png";
    ASSERT_EQ(::symlink(important.c_str(), link.c_str()), 0);
    // lchown changes the owner of the link; chown would follow it and give away important.conf
    // instead. The link now belongs neither to the user who runs the program nor to the owner of
    // the folder, which is the combination that Linux's protected_symlinks rule does not follow.
    ASSERT_EQ(::lchown(link.c_str(), kOtherUid, kOtherGid), 0);
    const ProgramResult result = WriteTo(link);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err, "vellum: Access to " + link + " was denied.\n");
    EXPECT_EQ(ReadFileBytes(important), kOld);
}

// Written in place, the file would be cut short by a write that fails half-way. Root may add
// files to any folder, so the other user writes there.
TEST_P(WritePath, AFileWhoseFolderTakesNoNewFileIsRefusedUntouched)
{
    const std::string target = m_dir.Path("out");
    WriteFileBytes(target, kOld);
    // Everyone may write the file itself, so the folder's mode is the one thing that stands in the
    // way. 0555 still lets the other user reach the target and the map.
    ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(m_dir.Dir().c_str(), 0555), 0);
    std::vector<std::string> args = GetParam().args(target, m_map);
    std::string program = VELLUM_EXE;
    if (CanBeOtherUser()) {
        if (!std::filesystem::exists(kSetpriv)) {
            ::chmod(m_dir.Dir().c_str(), 0700);
            GTEST_SKIP() << "no " << kSetpriv << " to run the program as another user";
        }
        // The arguments become those of setpriv: its three options, then the path of the program,
        // then the program's own arguments. The path is taken from program here, so this has to
        // come before program is changed to kSetpriv.
        args.insert(args.begin(),
                    {"--reuid=" + std::to_string(kOtherUid), "--regid=" + std::to_string(kOtherGid),
                     "--clear-groups", program});
        program = kSetpriv;
    }
    // The run needs the folder locked, but removing its files later needs write permission, so the
    // mode is put back right after it and before the checks.
    const ProgramResult result = RunProgram(program, args);
    ::chmod(m_dir.Dir().c_str(), 0700);
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.err,
              "vellum: " + target + " cannot be replaced, as its folder takes no new file.\n");
    EXPECT_EQ(ReadFileBytes(target), kOld);
    EXPECT_EQ(FolderNames(m_dir.Dir()), (std::set<std::string>{"a.map", "out"}));
}

TEST_P(WritePath, TheLongestNameIsReplacedAgainAndAgain)
{
    // 255 bytes is the longest file name on the usual Linux file systems. A temporary name made by
    // adding even one character to the target's name would be refused as too long.
    const std::string name(255, 'n');
    // The first round creates the file and the next two replace it, so leftovers of an earlier
    // round would get in the way of a later one or show in the listing.
    for (int time = 0; time < 3; ++time) {
        const ProgramResult result = WriteTo(m_dir.Path(name));
        ASSERT_EQ(result.exitCode, 0) << "time " << time << ": " << result.err;
    }
    EXPECT_TRUE(GetParam().looksRight(ReadFileBytes(m_dir.Path(name))));
    EXPECT_EQ(FolderNames(m_dir.Dir()), (std::set<std::string>{"a.map", name}));
}

TEST_P(WritePath, DashIsTheStandardOutput)
{
    const ProgramResult result = WriteTo("-");
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(GetParam().looksRight(result.out));
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path("-")));
}

TEST_P(WritePath, ANameIsWrittenUnderExactlyItsBytes)
{
    // Each hexadecimal escape ends at the "-" or "." after it, as neither is a hexadecimal digit.
    // A lone 0xE9 and the byte 0xFF are invalid in UTF-8, so a path sent through a Unicode string
    // would come back with other bytes.
    const std::string name = "lat\xe9-\xff.out"; // not UTF-8
    const ProgramResult result = WriteTo(m_dir.Path(name));
    ASSERT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(FolderNames(m_dir.Dir()), (std::set<std::string>{"a.map", name}));
}

INSTANTIATE_TEST_SUITE_P(Writers, WritePath, ::testing::ValuesIn(kWriters), CaseName());

TEST(CommandLineOutput, AFullStandardOutputFails)
{
    TempDir dir;
    MapFileHeader header;
    header.width = header.height = 2;
    const std::string map = dir.Path("a.map");
    WriteFileBytes(map, EncodeMapFile(header, {1, 2, 3, 4}));
    const std::string full = TestDevice(dir, "full");
    for (const std::string& options :
         {"--info '" + map + "'", std::string("--version"), "--export - '" + map + "'"}) {
        // The shell opens the full device as standard output, and exec then puts the program in
        // the shell's place. Where short text is buffered, the error comes up at the last flush,
        // so these runs also require that flush to be checked.
        const ProgramResult result =
            RunProgram("/bin/sh", {"-c", "exec '" + std::string(VELLUM_EXE) + "' " + options +
                                             " >'" + full + "'"});
        EXPECT_EQ(result.exitCode, 1) << options;
        EXPECT_EQ(result.err, "vellum: The disk is full while accessing standard output.\n")
            << options;
    }
}

// The standard output gone or not for writing: the reason on standard error and exit 1, never
// an end by SIGPIPE.
TEST(CommandLineOutput, AStandardOutputThatTakesNothingSaysWhy)
{
    TempDir dir;
    MapFileHeader header;
    header.width = header.height = 2;
    const std::string map = dir.Path("a.map");
    WriteFileBytes(map, EncodeMapFile(header, {1, 2, 3, 4}));
    struct Case
    {
        const char* name;
        // Adds the steps that prepare the child's standard output; posix_spawn performs them in
        // the child before the program starts.
        std::function<void(posix_spawn_file_actions_t&)> output;
        std::string message;
    };
    int lost[2];
    // O_CLOEXEC keeps the pipe's own descriptors out of the child. The write end stays open here
    // until all cases have run, because the LostReader case copies it.
    ASSERT_EQ(::pipe2(lost, O_CLOEXEC), 0);
    ::close(lost[0]); // a reader that went away
    const Case cases[] = {
        {"LostReader",
         [&](posix_spawn_file_actions_t& actions) {
             // The copy made by dup2 does not inherit close-on-exec, so it survives as descriptor
             // 1. With no read end left, a write to it raises SIGPIPE, or fails with EPIPE if the
             // signal is ignored.
             posix_spawn_file_actions_adddup2(&actions, lost[1], STDOUT_FILENO);
         },
         "No one reads standard output any more."},
        {"ReadOnly",
         [](posix_spawn_file_actions_t& actions) {
             posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_RDONLY, 0);
         },
         "standard output is not open for writing."},
        {"Closed",
         [](posix_spawn_file_actions_t& actions) {
             // With descriptor 1 free, the next file the program opens would get that number, and
             // output meant for standard output could end up in it.
             posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
         },
         "standard output is not open for writing."},
    };
    for (const Case& c : cases) {
        for (const std::vector<std::string>& args : {std::vector<std::string>{"--export", "-", map},
                                                     std::vector<std::string>{"--info", map}}) {
            SCOPED_TRACE(std::string(c.name) + " " + args[0]);
            const std::string err = dir.Path("err");
            posix_spawn_file_actions_t actions;
            posix_spawn_file_actions_init(&actions);
            c.output(actions);
            // Actions run in the order they were added, so standard output is prepared first.
            // O_TRUNC removes the message of the run before, as all runs share this file.
            posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
            std::vector<char*> argv{const_cast<char*>(VELLUM_EXE)};
            for (const std::string& arg : args) {
                // posix_spawn wants pointers to non-const characters. They point into args, which
                // lives until the end of this round, and a null pointer has to end the list.
                argv.push_back(const_cast<char*>(arg.c_str()));
            }
            argv.push_back(nullptr);
            pid_t pid = 0;
            // posix_spawn returns the error number itself and not -1, so zero is the one good
            // result.
            ASSERT_EQ(posix_spawn(&pid, VELLUM_EXE, &actions, nullptr, argv.data(), environ), 0);
            posix_spawn_file_actions_destroy(&actions);
            int status = 0;
            ASSERT_EQ(::waitpid(pid, &status, 0), pid);
            ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WEXITSTATUS(status), 1);
            EXPECT_EQ(ReadFileBytes(err), "vellum: " + c.message + "\n");
        }
    }
    ::close(lost[1]);
}

TEST(CommandLineMessages, AnOversizedMapSaysHowLargeItIs)
{
    TempDir dir;
    MapFileHeader header;
    header.width = header.height = 5000;
    const std::string map = dir.Path("x.map");
    // The header announces 5000 x 5000 cells but none are supplied: the announced size alone must
    // lead to the warning.
    WriteFileBytes(map, EncodeMapFile(header, {}, false));
    const std::string expected = "vellum: warning: " + map +
                                 " holds 5000 x 5000 = 25,000,000 cells; the largest map has "
                                 "1,000,000; nothing was read\n";

    const ProgramResult info = Vellum({"--info", map});
    // For --info the oversized map is a warning and the run succeeds; --export below has no
    // picture to write without a map, so the same warning comes with exit 1.
    EXPECT_EQ(info.exitCode, 0);
    EXPECT_EQ(info.out, "No map loaded\n");
    EXPECT_EQ(info.err, expected);

    const ProgramResult exported = Vellum({"--export", dir.Path("o.png"), map});
    EXPECT_EQ(exported.exitCode, 1);
    EXPECT_TRUE(Contains(exported.err, expected)) << exported.err;
    EXPECT_TRUE(Contains(exported.err, "no picture")) << exported.err;
}

TEST(CommandLineMessages, SetColorTextReadOtherwiseWarnsWithWhatItWasReadAs)
{
    struct Case
    {
        std::string setting;
        std::string warning; // empty: none
        std::string line;    // the palette file's line for the entry it changes
    };
    // The rows follow one pattern: characters before the first hexadecimal digit are skipped,
    // reading stops at the next other character, and the low bits are kept, 8 for the index and 24
    // for the colour. So "red" gives ed, "0xff0000" stops at the x and gives 0, "1ff0000" loses
    // its leading 1, and index 101 becomes 1. Leading zeros and letter case change no value and
    // give no warning.
    const Case cases[] = {
        {"1=ff0000", "", "\r\n1=ff0000\r\n"},
        {"0a=00ff00", "", "\r\na=ff00\r\n"},
        {"A=0000FF", "", "\r\na=ff\r\n"},
        {"1=00000000ff", "", "\r\n1=ff\r\n"},
        {"1=red", "--set-color 1=red is read as 1=0000ed", "\r\n1=ed\r\n"},
        {"zz=ff", "--set-color zz=ff is read as 0=0000ff", "\r\n0=ff\r\n"},
        {"1=0xff0000", "--set-color 1=0xff0000 is read as 1=000000", "\r\n1=0\r\n"},
        {"1=1ff0000", "--set-color 1=1ff0000 is read as 1=ff0000", "\r\n1=ff0000\r\n"},
        {"101=ff", "--set-color 101=ff is read as 1=0000ff", "\r\n1=ff\r\n"},
        {"1= ff", "--set-color 1= ff is read as 1=0000ff", "\r\n1=ff\r\n"},
        {"=ff", "--set-color =ff has no index and changes nothing", ""},
    };
    TempDir dir;
    const std::string saved = dir.Path("out.ini");
    for (const Case& c : cases) {
        const ProgramResult result = Vellum({"--save-colors", saved, "--set-color", c.setting});
        EXPECT_EQ(result.exitCode, 0) << c.setting;
        EXPECT_EQ(result.err, c.warning.empty() ? "" : "vellum: warning: " + c.warning + "\n");
        if (!c.line.empty()) {
            // The expected text has a line end on both sides, so it matches a whole line: "1=ff"
            // cannot be found inside "11=ff" or "1=ff0000".
            EXPECT_TRUE(Contains(ReadFileBytes(saved), c.line)) << c.setting;
        }
    }
}
