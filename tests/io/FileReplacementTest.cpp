// The write rule on real files of every kind: what each kind of target becomes, what is refused
// and why, and that nothing is left beside a target however the write ends.

#include "io/File.h"

#include "support/FifoReader.h"
#include "support/OtherUser.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

// modeReplace is what asks for the write rule; FileTest uses create and write without it for a
// plain truncating open.
constexpr unsigned kReplace = CFile::modeCreate | CFile::modeWrite | CFile::modeReplace;
// Being longer than kNew exposes a leftover tail: three bytes written over it without truncation
// would leave "new old contents, longer than the new".
const std::string kOld = "the old contents, longer than the new";
const std::string kNew = "new";

// lstat describes a link itself, not what it leads to, which the S_ISLNK checks rely on. A failing
// call is reported but the struct is still returned, since gtest's ASSERT macros cannot be used in
// a function that returns a value.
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
    // umask() tells the old mask only by setting a new one, so the mask is zero until the second
    // call puts it back; a file created in between would get too wide a mode.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

// Writes kNew by the rule; the error of Open or Close, none when both succeed.
CFileException::Cause WriteNew(const std::string& path, std::string* message = nullptr)
{
    CFile file;
    CFileException error;
    // Failures arrive by two routes: Open returns false and fills error, while Write and Close
    // throw. Both end as a cause, and the text goes to message if the caller gave one.
    if (!file.Open(path, kReplace, &error)) {
        if (message) {
            *message = error.GetErrorMessage();
        }
        return error.GetCause();
    }
    try {
        file.Write(kNew.data(), kNew.size());
        // Close has to be called here: it can throw too, and a CFile destroyed without it counts
        // as abandoned and leaves the old file in place, as the last test below shows.
        file.Close();
    } catch (const CFileException& thrown) {
        if (message) {
            *message = thrown.GetErrorMessage();
        }
        return thrown.GetCause();
    }
    return CFileException::none;
}

constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr std::uint32_t kNoId = 0xFFFFFFFF;

struct AclEntry
{
    std::uint16_t tag, permissions;
    std::uint32_t id;
};

// An ACL as the system keeps it in an extended attribute: a version, then each entry's tag,
// permissions and id, little-endian, the entries ordered by tag and id.
std::string AclBytes(const std::vector<AclEntry>& entries)
{
    std::string bytes;
    // Appends the low size bytes of value, lowest first: an entry {0x01, 6, kNoId} comes out as 01
    // 00 06 00 FF FF FF FF. Going byte by byte keeps the result independent of struct padding and
    // of the machine's byte order.
    auto put = [&](std::uint32_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes += static_cast<char>(value >> (8 * i) & 0xFF);
        }
    };
    put(2, 4);
    // Nothing is sorted here, so callers must list the entries in the order the system expects.
    // Five entries give 4 + 5 * 8 = 44 bytes.
    for (const AclEntry& entry : entries) {
        put(entry.tag, 2);
        put(entry.permissions, 2);
        put(entry.id, 4);
    }
    return bytes;
}

std::string Attribute(const std::string& path, const char* name)
{
    // 65536 bytes is the largest attribute value Linux allows, so one call is enough and the
    // length need not be asked for first.
    std::string value(65536, '\0');
    const ssize_t size = ::getxattr(path.c_str(), name, value.data(), value.size());
    EXPECT_GE(size, 0) << name << ": " << std::strerror(errno);
    value.resize(size < 0 ? 0 : static_cast<std::size_t>(size));
    return value;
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
            // Set with chmod, which the umask does not touch; a mode given at creation could lose
            // bits, 0664 becoming 0644 under a umask of 022.
            ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
            oldInode = StatOf(path).st_ino;
        }
        ASSERT_EQ(WriteNew(path), CFileException::none);
        EXPECT_EQ(ReadFileBytes(path), kNew);
        const struct stat st = StatOf(path);
        EXPECT_TRUE(S_ISREG(st.st_mode));
        // A replaced file must keep its old mode exactly, with the set-id and sticky bits included
        // in the comparison. A new name gets what a newly created file gets: 0666 & ~022 = 0644
        // under a umask of 022.
        EXPECT_EQ(st.st_mode & 07777, c.exists ? c.mode : 0666 & ~CurrentUmask());
        if (c.exists) {
            // Two files that exist side by side on one file system cannot share an inode number,
            // so a different number shows that the name now leads to another file.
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
    // Link texts are relative, so they must be resolved from the folder the link is in, not from
    // the working directory. The dangling link leads to a name that does not exist yet, and
    // writing through it has to create real.ini there.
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
    // A link to itself never resolves. It must end in an error that names the path as it was
    // given, not in endless following.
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
    // Whether Write meets the error or only Close, when buffered bytes go out, WriteNew catches it
    // in the same place.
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
    std::string message;
    EXPECT_EQ(WriteNew(fifo, &message), CFileException::noReader);
    EXPECT_EQ(message, "No one reads the FIFO " + fifo + ".");

    // Starts as a value other than none, so a lambda that never ran could not pass for success.
    // The helper returns the bytes the reader received, hence the cause comes out through this
    // variable.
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
    // The expected text names the path as given, so a refusal through link.ini speaks of the link
    // and not of locked.ini.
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
    // Checked once after all the refusals: the locked file is intact, and the folder holds just
    // the three names made above, so the missing folders were not created either.
    EXPECT_EQ(ReadFileBytes(readOnly), kOld);
    EXPECT_EQ(FolderNames(dir.Dir()),
              (std::set<std::string>{"locked.ini", "link.ini", "folder-link"}));

    // A disk, where one can be made.
    const std::string disk = dir.Path("disk");
    // Making a block device needs privileges; where mknod fails, this part is passed over without
    // a message. Unlike the character devices above, a block device is refused and not written in
    // place.
    if (::mknod(disk.c_str(), S_IFBLK | 0600, makedev(7, 200)) == 0) {
        std::string message;
        EXPECT_EQ(WriteNew(disk, &message), CFileException::notRegularFile);
        EXPECT_EQ(message, disk + " is not a regular file.");
        EXPECT_TRUE(S_ISBLK(StatOf(disk).st_mode));
    }
}

// Written in place, a file would be cut short by a write that fails half-way; it is refused
// before anything is touched. Root may add files to any folder, so the other user writes there.
TEST(FileReplacement, AFileWhoseFolderTakesNoNewFileIsRefusedUntouched)
{
    TempDir dir;
    const std::string path = dir.Path("out.ini"), fresh = dir.Path("new.ini");
    WriteFileBytes(path, kOld);
    // The file itself may be written by anyone, so the folder's missing write permission is the
    // obstacle being tested.
    ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(dir.Dir().c_str(), 0555), 0);
    const struct stat before = StatOf(path);
    // Both attempts are packed into one string because that is what AsOtherUser hands back. The
    // existing file and the fresh name fail because of the same folder, yet with different causes:
    // cannotReplace for the first, accessDenied for the second.
    auto write = [&] {
        std::string message, freshMessage;
        const CFileException::Cause cause = WriteNew(path, &message);
        const CFileException::Cause freshCause = WriteNew(fresh, &freshMessage);
        return std::to_string(cause) + " " + message + "|" + std::to_string(freshCause) + " " +
               freshMessage;
    };
    const std::string outcome = ::geteuid() == 0 ? AsOtherUser(write) : write();
    ::chmod(dir.Dir().c_str(), 0700);
    EXPECT_EQ(outcome, std::to_string(CFileException::cannotReplace) + " " + path +
                           " cannot be replaced, as its folder takes no new file.|" +
                           std::to_string(CFileException::accessDenied) + " Access to " + fresh +
                           " was denied.");
    EXPECT_EQ(ReadFileBytes(path), kOld);
    const struct stat after = StatOf(path);
    // The same inode shows the file was not replaced, the same time stamp that it was not written
    // or truncated either.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(FolderNames(dir.Dir()), std::set<std::string>{"out.ini"});
}

// As the system follows links for an open with fs.protected_symlinks: in a sticky folder that
// anyone may write, a link is followed by its owner, or when the folder's owner made it.
TEST(FileReplacement, ALinkInAStickyFolderIsFollowedOnlyWhereTheSystemWould)
{
    if (!CanBeOtherUser()) {
        GTEST_SKIP() << "only root can give a link to another user";
    }
    struct Case
    {
        const char* name;
        mode_t folderMode;
        bool otherOwnsFolder, otherOwnsLink, otherWrites;
        bool followed;
    };
    // In the first row root writes, root owns the folder and the other user owns the link, so
    // neither exception holds and the link is refused. The later rows each supply a reason to
    // follow: the link's owner writes, the folder's owner made it, the folder is not sticky, or
    // not everyone may write there.
    const Case cases[] = {
        {"AnotherUsersLinkInAStickyFolder", 01777, false, true, false, false},
        {"TheWritersOwnLink", 01777, false, false, false, true},
        {"TheFolderOwnersLink", 01777, true, true, false, true},
        {"AFolderNotSticky", 0777, false, true, false, true},
        {"AStickyFolderOnlyItsGroupWrites", 01775, false, true, false, true},
        {"TheOtherUserFollowsItsOwnLink", 01777, false, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(::chmod(dir.Dir().c_str(), 0755), 0);
        const std::string shared = dir.Path("shared"), target = dir.Path("important.conf");
        ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(shared.c_str(), c.folderMode), 0);
        if (c.otherOwnsFolder) {
            ASSERT_EQ(::chown(shared.c_str(), kOtherUid, kOtherGid), 0);
        }
        WriteFileBytes(target, kOld);
        // Writable by both users, so the target's own permissions are no reason for a refusal.
        ASSERT_EQ(::chmod(target.c_str(), 0666), 0);
        if (c.otherWrites) {
            // The replacement is made beside the target, in a folder of mode 0755, so a writer
            // other than root has to own that folder.
            ASSERT_EQ(::chown(dir.Dir().c_str(), kOtherUid, kOtherGid), 0);
        }
        const std::string link = shared + "/picture.png";
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        if (c.otherOwnsLink) {
            // lchown changes the owner of the link itself; chown would follow it and give away the
            // target.
            ASSERT_EQ(::lchown(link.c_str(), kOtherUid, kOtherGid), 0);
        }
        auto write = [&] {
            std::string message;
            return std::to_string(WriteNew(link, &message)) + " " + message;
        };
        const std::string outcome = c.otherWrites ? AsOtherUser(write) : write();
        if (c.followed) {
            EXPECT_EQ(outcome, std::to_string(CFileException::none) + " ");
            EXPECT_EQ(ReadFileBytes(target), kNew);
        } else {
            EXPECT_EQ(outcome, std::to_string(CFileException::accessDenied) + " Access to " + link +
                                   " was denied.");
            EXPECT_EQ(ReadFileBytes(target), kOld);
        }
        EXPECT_TRUE(S_ISLNK(StatOf(link).st_mode));
    }

    // Any link on the way counts: here the second one.
    TempDir dir;
    const std::string shared = dir.Path("shared"), target = dir.Path("important.conf");
    ASSERT_EQ(::mkdir(shared.c_str(), 01777), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    WriteFileBytes(target, kOld);
    ASSERT_EQ(::symlink(target.c_str(), (shared + "/second").c_str()), 0);
    ASSERT_EQ(::lchown((shared + "/second").c_str(), kOtherUid, kOtherGid), 0);
    // This link belongs to the writer and would be followed on its own. It leads to second, which
    // the other user owns, and that refuses the whole path; the message still names first.
    ASSERT_EQ(::symlink("second", (shared + "/first").c_str()), 0);
    std::string message;
    EXPECT_EQ(WriteNew(shared + "/first", &message), CFileException::accessDenied);
    EXPECT_EQ(message, "Access to " + shared + "/first was denied.");
    EXPECT_EQ(ReadFileBytes(target), kOld);
}

// The new file's hidden name holds nothing of the target's, so that it fits wherever the
// target's own name does: the longest names and paths are replaced as often as any.
TEST(FileReplacement, TheLongestNamesAndPathsAreReplacedAgainAndAgain)
{
    TempDir dir;
    // 255 bytes is the longest file name on Linux. A hidden name made by adding one character to
    // the target's would fail at 255, and one adding eight from 248 on.
    for (std::size_t length = 248; length <= 255; ++length) {
        SCOPED_TRACE(length);
        const std::string name(length, 'n');
        // The first round creates the file, the next two replace it.
        for (int time = 0; time < 3; ++time) {
            ASSERT_EQ(WriteNew(dir.Path(name)), CFileException::none) << "time " << time;
        }
        EXPECT_EQ(ReadFileBytes(dir.Path(name)), kNew);
        EXPECT_EQ(FolderNames(dir.Dir()), std::set<std::string>{name});
        std::filesystem::remove(dir.Path(name));
    }

    // Folders down to within 8 bytes of the longest path the system takes.
    const std::size_t longest = PATH_MAX - 1;
    std::string folder = dir.Dir();
    // Each round adds 201 bytes, the slash and 200 letters, as long as 20 more stay free. With a
    // longest path of 4095 bytes the folder ends between 3874 and 4074, so the names below get 12
    // to 220 letters, within the limit for one name.
    while (folder.size() + 201 + 20 < longest) {
        folder += "/" + std::string(200, 'd');
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    }
    for (std::size_t length = longest - 8; length <= longest; ++length) {
        SCOPED_TRACE(length);
        const std::string path = folder + "/" + std::string(length - folder.size() - 1, 'p');
        for (int time = 0; time < 3; ++time) {
            ASSERT_EQ(WriteNew(path), CFileException::none) << "time " << time;
        }
        EXPECT_EQ(ReadFileBytes(path), kNew);
        EXPECT_EQ(FolderNames(folder).size(), 1u);
        std::filesystem::remove(path);
    }
}

// As a copy keeping all attributes would: a named user keeps its access, the group gains none
// through the mask, and the user's own attributes stay.
TEST(FileReplacement, AReplacedFileKeepsItsAclAndUserAttributes)
{
    TempDir dir;
    const std::string path = dir.Path("shared.ini");
    WriteFileBytes(path, kOld);
    // user::rw- user:4321:rw- group::r-- mask::rw- other::---
    const std::string acl = AclBytes({{0x01, 6, kNoId},
                                      {0x02, 6, kOtherUid},
                                      {0x04, 4, kNoId},
                                      {0x10, 6, kNoId},
                                      {0x20, 0, kNoId}});
    if (::setxattr(path.c_str(), kAccessAcl, acl.data(), acl.size(), 0) != 0 ||
        ::setxattr(path.c_str(), "user.vellum.origin", "map", 3, 0) != 0) {
        GTEST_SKIP() << "the file system keeps no ACL or user attribute: " << std::strerror(errno);
    }
    const std::string aclBefore = Attribute(path, kAccessAcl);
    const mode_t modeBefore = StatOf(path).st_mode & 07777;
    ASSERT_EQ(modeBefore, 0660u);

    ASSERT_EQ(WriteNew(path), CFileException::none);
    EXPECT_EQ(ReadFileBytes(path), kNew);
    EXPECT_EQ(Attribute(path, kAccessAcl), aclBefore);
    EXPECT_EQ(Attribute(path, "user.vellum.origin"), "map");
    EXPECT_EQ(StatOf(path).st_mode & 07777, modeBefore);

    // A file without an ACL stays without one, whatever the folder gives new files.
    const std::string plain = dir.Path("plain.ini");
    WriteFileBytes(plain, kOld);
    ASSERT_EQ(::chmod(plain.c_str(), 0640), 0);
    // Set after plain.ini was written, so that file has no ACL while a new file in the folder
    // inherits one. A replacement must therefore not keep what it inherited.
    const std::string folderDefault = AclBytes({{0x01, 7, kNoId},
                                                {0x02, 7, kOtherUid},
                                                {0x04, 5, kNoId},
                                                {0x10, 7, kNoId},
                                                {0x20, 5, kNoId}});
    ASSERT_EQ(::setxattr(dir.Dir().c_str(), "system.posix_acl_default", folderDefault.data(),
                         folderDefault.size(), 0),
              0);
    ASSERT_EQ(WriteNew(plain), CFileException::none);
    // With no buffer and size 0 the call only asks for the length; -1 with ENODATA means the
    // attribute does not exist, as against a failure of another kind.
    EXPECT_EQ(::getxattr(plain.c_str(), kAccessAcl, nullptr, 0), -1);
    EXPECT_EQ(errno, ENODATA);
    EXPECT_EQ(StatOf(plain).st_mode & 07777, 0640u);
}

// Only root may give a file away; anyone may give it one of their own groups.
TEST(FileReplacement, AReplacedFileKeepsItsGroupWhereTheWriterMayGiveIt)
{
    if (!CanBeOtherUser()) {
        GTEST_SKIP() << "only root can write as another user";
    }
    constexpr gid_t kShared = 4242, kForeign = 4243;
    struct Case
    {
        const char* name;
        gid_t group;
        gid_t kept;
    };
    // The writer is put into kShared through the group list passed to AsOtherUser; kForeign is
    // left out of it.
    const Case cases[] = {
        {"AGroupOfTheWriters", kShared, kShared},
        {"AGroupTheWriterIsNotIn", kForeign, kOtherGid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(::chmod(dir.Dir().c_str(), 0777), 0);
        const std::string path = dir.Path("shared.ini");
        WriteFileBytes(path, kOld);
        ASSERT_EQ(::chown(path.c_str(), 0, c.group), 0);
        ASSERT_EQ(::chmod(path.c_str(), 0666), 0);
        EXPECT_EQ(AsOtherUser([&] { return std::to_string(WriteNew(path)); }, {kShared}),
                  std::to_string(CFileException::none));
        const struct stat st = StatOf(path);
        EXPECT_EQ(ReadFileBytes(path), kNew);
        // The new file belongs to whoever made it, as the writer cannot give it back to root. Its
        // group is kept where the writer is a member and otherwise falls to the writer's own; the
        // mode survives both ways.
        EXPECT_EQ(st.st_uid, kOtherUid);
        EXPECT_EQ(st.st_gid, c.kept);
        EXPECT_EQ(st.st_mode & 07777, 0666u);
    }
}

TEST(FileReplacement, DashIsTheStandardOutput)
{
    TempDir dir;
    const std::string captured = dir.Path("stdout");
    // Test output still in stdio's buffer could otherwise be flushed into the captured file.
    std::fflush(stdout);
    const int saved = ::dup(STDOUT_FILENO);
    const int into = ::open(captured.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(into, 0);
    ::dup2(into, STDOUT_FILENO);
    ::close(into);
    // The result is kept and checked only after the descriptor is restored, since a failure
    // reported now would be printed into the captured file.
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
    // An abandoned file is destroyed without Close, so its destructor can still tidy up. SIGKILL
    // cannot be caught and no destructor runs, so the program gets no chance to remove a
    // half-written file; its bytes must not have had a name in the folder.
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
                // The inner block ends the file's life before _exit, which runs no destructors.
                // _exit also keeps the child from going on with the remaining tests; code 3 marks
                // a failed Open and fails the status check below.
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
