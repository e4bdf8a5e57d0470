// The settings file on every kind of target: read and written by the write rule, never waiting,
// never in the way of the program, each problem told once; and what it holds comes back exactly.

#include "util/Profile.h"

#include "io/FileException.h"
#include "support/EnglishText.h"
#include "support/FifoReader.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The list length of each profile here; GetRecentFiles returns this many entries, with empty names
// for unused places.
constexpr int kCount = 6;
// The name as it is escaped in the file; through CProfileFile the same section is called "Recent
// File List".
const std::string kSection = "[Recent%20File%20List]\n";
// Shares no path with kList, so the contents show whether a save took place.
const std::string kOldSettings = kSection + "File1=/old/a.map\n";
const std::vector<std::string> kList{"/maps/a.map", "/maps/b.map"};

std::string NotRead(const std::string& reason)
{
    return "Settings not read, defaults in use: " + reason;
}

std::string NotSaved(const std::string& reason)
{
    return "Settings not saved: " + reason;
}

// Looks at the path itself, not at what a link leads to; for a link that leads back to itself,
// stat would fail.
struct stat LinkStat(const std::string& path)
{
    // The braces zero it: a failed lstat is reported but does not stop the function, which then
    // returns zeros rather than indeterminate bytes.
    struct stat st
    {
    };
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

} // namespace

TEST(SettingsFile, EveryKindOfTargetIsReadAndWrittenByTheRule)
{
    struct Case
    {
        const char* name;
        // Makes the target in the folder and returns the settings path.
        std::function<std::string(const TempDir&)> make;
        std::string loaded;   // the line Load returns, with X for the path
        std::string saved;    // the line the first save returns, with X for the path
        // 0 is for the link loop, which stat cannot follow; there the path is only checked to be a
        // link still.
        mode_t kind;          // what the path is afterwards, links followed
        // When empty, no contents are compared.
        std::string contents; // what a regular target holds afterwards; "*": the new list
    };
    // Rows whose load fails expect silence from the first save too, so the trouble is told once
    // and not again for the same file.
    const Case cases[] = {
        {"MissingFolders", [](const TempDir& d) { return d.Path("a/b/vellum.conf"); }, "", "",
         S_IFREG, "*"},
        {"RegularFile",
         [](const TempDir& d) {
             WriteFileBytes(d.Path("vellum.conf"), kOldSettings);
             return d.Path("vellum.conf");
         },
         "", "", S_IFREG, "*"},
        {"LinkToADevice",
         [](const TempDir& d) {
             // A save that put a new file in place of the link would leave a regular file here
             // instead of the character device.
             EXPECT_EQ(::symlink(TestDevice(d, "null").c_str(), d.Path("link").c_str()), 0);
             return d.Path("link");
         },
         "", "", S_IFCHR, ""},
        {"Device", [](const TempDir& d) { return TestDevice(d, "null"); }, "", "", S_IFCHR, ""},
        {"FullDevice", [](const TempDir& d) { return TestDevice(d, "full"); }, "",
         NotSaved("The disk is full while accessing X."), S_IFCHR, ""},
        {"FifoWithoutReader",
         [](const TempDir& d) {
             // Nobody opens the other end, and a blocking open of a FIFO waits for one, so a load
             // or save that opened it that way would hang the test.
             EXPECT_EQ(::mkfifo(d.Path("fifo").c_str(), 0600), 0);
             return d.Path("fifo");
         },
         "", NotSaved("No one reads the FIFO X."), S_IFIFO, ""},
        {"ReadOnlyFile",
         [](const TempDir& d) {
             WriteFileBytes(d.Path("vellum.conf"), kOldSettings);
             // The folder stays writable, so renaming a new file over this one could succeed; the
             // row demands that the file's own mode is respected and its old contents stay.
             EXPECT_EQ(::chmod(d.Path("vellum.conf").c_str(), 0444), 0);
             return d.Path("vellum.conf");
         },
         "", NotSaved("Access to X was denied."), S_IFREG, kOldSettings},
        {"LinkLoop",
         [](const TempDir& d) {
             // The link names itself, so following it ends in the system's error for too many
             // links.
             EXPECT_EQ(::symlink("loop", d.Path("loop").c_str()), 0);
             return d.Path("loop");
         },
         NotRead("X contains an invalid path."), "", 0, ""},
        {"Folder",
         [](const TempDir& d) {
             std::filesystem::create_directory(d.Path("vellum.conf"));
             return d.Path("vellum.conf");
         },
         NotRead("Access to X was denied."), "", S_IFDIR, ""},
        // A regular file whose reading fails: what it holds is never replaced unseen.
        {"UnreadableFile",
         [](const TempDir& d) {
             // It looks like a regular file to stat, but reading from its start fails because
             // nothing is mapped at address 0: a read error without a broken disk.
             EXPECT_EQ(::symlink("/proc/self/mem", d.Path("link").c_str()), 0);
             return d.Path("link");
         },
         NotRead("A hardware I/O error was reported while accessing X."), "", S_IFREG, ""},
    };
    // Fills in the first X. A line without one, such as the empty line of a success, comes back
    // unchanged.
    auto named = [](std::string line, const std::string& path) {
        const std::size_t x = line.find('X');
        return x == std::string::npos ? line : line.replace(x, 1, path);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = c.make(dir);
        CProfile profile(kCount);
        // No row creates no-old.conf, so nothing can be carried over and the target alone decides
        // the result.
        EXPECT_EQ(profile.Load(path, dir.Path("no-old.conf")), named(c.loaded, path));
        EXPECT_EQ(profile.SetRecentFiles(kList), named(c.saved, path));
        // Told once: the same failure again says nothing.
        EXPECT_EQ(profile.SetRecentFiles(kList), "");
        struct stat st;
        if (c.kind == 0) {
            EXPECT_TRUE(S_ISLNK(LinkStat(path).st_mode));
        } else {
            // ASSERT, because st holds nothing usable if stat fails.
            ASSERT_EQ(::stat(path.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & S_IFMT, c.kind);
        }
        if (c.contents == "*") {
            // A second profile has only the file to go by, so this proves what was written and not
            // what the first one remembers.
            CProfile again(kCount);
            EXPECT_EQ(again.Load(path, ""), "");
            EXPECT_EQ(again.GetRecentFiles(),
                      (std::vector<std::string>{kList[0], kList[1], "", "", "", ""}));
        } else if (!c.contents.empty()) {
            EXPECT_EQ(ReadFileBytes(path), c.contents);
        }
    }
}

TEST(SettingsFile, AFifoWithAReaderGetsTheSettings)
{
    TempDir dir;
    const std::string fifo = dir.Path("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    CProfile profile(kCount);
    EXPECT_EQ(profile.Load(fifo, ""), "");
    // Starts as a text no successful save returns, so the check below fails if the save never ran.
    CText notice = CText::Verbatim("not saved");
    const std::string received =
        WrittenIntoFifo(fifo, [&] { notice = profile.SetRecentFiles(kList); });
    EXPECT_EQ(notice, "");
    // Two files give two lines: unused places of the list are not written.
    EXPECT_EQ(received, kSection + "File1=/maps/a.map\nFile2=/maps/b.map\n");
}

TEST(SettingsFile, AReplacedFileKeepsItsModeAndItsOwner)
{
    TempDir dir;
    const std::string path = dir.Path("vellum.conf");
    WriteFileBytes(path, kOldSettings);
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    // Only root can give a file to another owner, so without it the test checks the mode alone.
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(path.c_str(), 4321, 4321), 0);
    }
    CProfile profile(kCount);
    ASSERT_EQ(profile.Load(path, ""), "");
    EXPECT_EQ(profile.GetRecentFiles().front(), "/old/a.map");
    EXPECT_EQ(profile.SetRecentFiles(kList), "");
    struct stat st = LinkStat(path);
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    if (root) {
        EXPECT_EQ(st.st_uid, 4321u);
        EXPECT_EQ(st.st_gid, 4321u);
    }
}

// Saved and read back: names of any bytes, the order, and at most the list's length.
TEST(SettingsFile, RecentFilesComeBackExactly)
{
    TempDir dir;
    const std::string path = dir.Path("vellum.conf");
    // Written raw, several of these would read back changed: a leading space is trimmed, a comma
    // makes a list, and "@" can start a typed value. Others hold bytes that are not UTF-8.
    const std::vector<std::string> files{
        "/maps/lat\xe9.map", "/maps/a,b; c=d.map",    "/maps/@x.map", " /lead",
        "/\xff\xfe\x01",     "/maps/caf\xc3\xa9.map", "/too/many.map"};
    CProfile profile(kCount);
    ASSERT_EQ(profile.Load(path, ""), "");
    ASSERT_EQ(profile.SetRecentFiles(files), "");
    CProfile again(kCount);
    ASSERT_EQ(again.Load(path, ""), "");
    // Seven names go in, and the first six come back in the same order.
    EXPECT_EQ(again.GetRecentFiles(), std::vector<std::string>(files.begin(), files.begin() + 6));
}

// What the program does not use stays, as Qt would read it; only the list's own section changes.
TEST(SettingsFile, OtherSettingsAreWrittenBackAsTheyWere)
{
    TempDir dir;
    const std::string path = dir.Path("vellum.conf");
    WriteFileBytes(path, "[General]\ntop=1\n\n; a comment\n[Recent%20File%20List]\nFile1=/old.map\n"
                         "File9=/gone.map\n\n[Other%20Group]\nSub\\Key=\"a,b\" ; trailing\n");
    CProfile profile(kCount);
    ASSERT_EQ(profile.Load(path, ""), "");
    ASSERT_EQ(profile.SetRecentFiles({"/new.map"}), "");
    // The comments and File9 are gone, the latter because the list's section is rewritten whole.
    // The other group keeps its place and its value's quotes, without which a,b would read as a
    // list.
    EXPECT_EQ(ReadFileBytes(path), "[General]\ntop=1\n\n[Recent%20File%20List]\nFile1=/new.map\n\n"
                                   "[Other%20Group]\nSub\\Key=\"a,b\"\n");
    CProfileFile file;
    CFileException error;
    ASSERT_EQ(file.Load(path, error), CProfileFile::LoadResult::Read);
    EXPECT_EQ(file.GetValue("", "top"), "1");
    // Group and key are asked for unescaped: "%20" has become a space and the backslash a "/".
    EXPECT_EQ(file.GetValue("Other Group", "Sub/Key"), "a,b");
    EXPECT_EQ(file.GetValue("Recent File List", "File9"), std::nullopt);
}

TEST(SettingsFile, AnEarlierVersionsListIsCarriedOverOnce)
{
    TempDir dir;
    // Nothing here makes the folder "new", so Load has to create it when it carries the list over.
    const std::string path = dir.Path("new/vellum.conf"), old = dir.Path("Vellum.conf");
    WriteFileBytes(old, kOldSettings);
    CProfile profile(kCount);
    EXPECT_EQ(profile.Load(path, old), "");
    EXPECT_EQ(profile.GetRecentFiles().front(), "/old/a.map");
    EXPECT_EQ(ReadFileBytes(path), kOldSettings) << "not written at once";

    // The old file now differs from the carried list, so a second profile that still read it would
    // show /older/b.map.
    WriteFileBytes(old, kSection + "File1=/older/b.map\n");
    CProfile again(kCount);
    EXPECT_EQ(again.Load(path, old), "");
    EXPECT_EQ(again.GetRecentFiles().front(), "/old/a.map");
}
