#include "FileReplacement.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

// As many links in a row as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

// Where the access ACL of a file is kept: copied whole, it carries every entry of the ACL.
constexpr const char* kAccessAcl = "system.posix_acl_access";
constexpr const char* kUserAttributes = "user.";

std::string FolderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

int OpenRetrying(int folder, const char* path, int flags, mode_t mode)
{
    int fd;
    do {
        fd = ::openat(folder, path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Whether a link (its lstat) in a folder (its stat) may be followed, by the rule the system
// applies to an open when fs.protected_symlinks is on: in a sticky folder that anyone may write,
// only the link's owner follows it, unless the folder's owner made it. The rule holds here
// whatever the system's setting, as nothing but the program itself looks at these links.
bool MayFollow(const struct stat& link, const struct stat& folder)
{
    if (link.st_uid == ::geteuid()) {
        return true;
    }
    if ((folder.st_mode & (S_ISVTX | S_IWOTH)) != (S_ISVTX | S_IWOTH)) {
        return true;
    }
    return link.st_uid == folder.st_uid;
}

// What the link at name in folder holds; 0 or an errno value.
int ReadLink(int folder, const std::string& name, off_t size, std::string& text)
{
    text.assign(static_cast<std::size_t>(size > 0 ? size : 256) + 1, '\0');
    const ssize_t n = ::readlinkat(folder, name.c_str(), text.data(), text.size());
    if (n < 0) {
        return errno;
    }
    if (static_cast<std::size_t>(n) >= text.size()) {
        return ENAMETOOLONG; // it changed while being read
    }
    text.resize(static_cast<std::size_t>(n));
    return 0;
}

// Where a file system cannot make unnamed files.
bool NoUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the unnamed file behind fd the name in folder; 0 or an errno value.
int LinkUnnamed(int fd, int folder, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), folder, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    const int viaProc = errno;
    // Without /proc, the descriptor itself, which needs a privilege.
    if (viaProc == ENOENT && ::linkat(fd, "", folder, name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    return viaProc;
}

// A short hidden name, likely not yet taken. It holds nothing of the target's name, so that it
// fits in a folder wherever the target's name does, however long that is.
std::string HiddenName()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::minstd_rand random(seed());
    std::string name = ".vellum-";
    for (int i = 0; i < 6; ++i) {
        name += kLetters[random() % (sizeof kLetters - 1)];
    }
    return name;
}

// The value of one extended attribute of the file at path; 0 or an errno value.
int ReadAttribute(const std::string& path, const char* name, std::vector<char>& value)
{
    for (;;) {
        const ssize_t size = ::lgetxattr(path.c_str(), name, nullptr, 0);
        if (size < 0) {
            return errno;
        }
        value.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::lgetxattr(path.c_str(), name, value.data(), value.size());
        if (got >= 0) {
            value.resize(static_cast<std::size_t>(got));
            return 0;
        }
        if (errno != ERANGE) { // ERANGE: it grew in between
            return errno;
        }
    }
}

// The new file gets the old one's ACL, or none where the old one had none (a new file may have
// taken the folder's default ACL); 0 or the errno value that kept it from that.
int CopyAcl(const std::string& from, int to)
{
    std::vector<char> acl;
    const int readError = ReadAttribute(from, kAccessAcl, acl);
    if (readError == ENODATA || readError == ENOTSUP) {
        if (::fremovexattr(to, kAccessAcl) != 0 && errno != ENODATA && errno != ENOTSUP) {
            return errno;
        }
        return 0;
    }
    if (readError != 0) {
        return readError;
    }
    return ::fsetxattr(to, kAccessAcl, acl.data(), acl.size(), 0) == 0 ? 0 : errno;
}

// The user's extended attributes, each one that can be read and set, as a copy keeping all
// attributes copies them (cp --preserve=all).
void CopyUserAttributes(const std::string& from, int to)
{
    std::vector<char> names;
    for (;;) {
        const ssize_t size = ::llistxattr(from.c_str(), nullptr, 0);
        if (size <= 0) {
            return;
        }
        names.resize(static_cast<std::size_t>(size));
        const ssize_t got = ::llistxattr(from.c_str(), names.data(), names.size());
        if (got >= 0) {
            names.resize(static_cast<std::size_t>(got));
            break;
        }
        if (errno != ERANGE) {
            return;
        }
    }
    std::vector<char> value;
    for (std::size_t at = 0; at < names.size(); at += std::strlen(&names[at]) + 1) {
        const char* name = &names[at];
        if (std::strncmp(name, kUserAttributes, std::strlen(kUserAttributes)) == 0 &&
            ReadAttribute(from, name, value) == 0) {
            ::fsetxattr(to, name, value.data(), value.size(), 0);
        }
    }
}

} // namespace

CText CFileReplacement::DisplayName(const std::string& path)
{
    return path == kStandardOutput ? CText(VELLUM_TEXT("CFileReplacement", "standard output"))
                                   : CText::Verbatim(path);
}

bool CFileReplacement::Open(const std::string& path, CFileException& error)
{
    Abandon();
    m_name = DisplayName(path);
    auto fail = [&](CFileException::Cause cause) {
        CloseFolder();
        error = CFileException(cause, m_name);
        return false;
    };
    if (path == kStandardOutput) {
        m_fd = ::fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 0);
        if (m_fd < 0) {
            return fail(CFileException::CauseFromErrno(errno));
        }
        m_kind = Kind::InPlace;
        return true;
    }
    struct stat st;
    bool found = false;
    if (const int osError = Resolve(path, st, found)) {
        return fail(CFileException::CauseFromErrno(osError));
    }
    if (!found) {
        return OpenAside(nullptr, error);
    }
    if (S_ISDIR(st.st_mode)) {
        return fail(CFileException::accessDenied);
    }
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
        return OpenInPlace(error);
    }
    if (!S_ISREG(st.st_mode)) {
        return fail(CFileException::notRegularFile); // a disk or a socket is no place for it
    }
    if ((st.st_mode & 0222) == 0 || ::faccessat(m_folder, m_base.c_str(), W_OK, 0) != 0) {
        return fail(CFileException::accessDenied);
    }
    return OpenAside(&st, error);
}

int CFileReplacement::Resolve(const std::string& path, struct stat& st, bool& found)
{
    m_target = path;
    for (int hops = 0;; ++hops) {
        CloseFolder();
        m_base = BaseNameOf(m_target);
        if (m_base.empty() || m_base == "." || m_base == "..") {
            return EISDIR; // names a folder whatever it holds
        }
        m_folder =
            OpenRetrying(AT_FDCWD, FolderOf(m_target).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC, 0);
        if (m_folder < 0) {
            return errno;
        }
        found = ::fstatat(m_folder, m_base.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
        if (!found) {
            return errno == ENOENT ? 0 : errno;
        }
        if (!S_ISLNK(st.st_mode)) {
            return 0;
        }
        if (hops == kMaxLinks) {
            return ELOOP;
        }
        struct stat folder;
        if (::fstat(m_folder, &folder) != 0) {
            return errno;
        }
        if (!MayFollow(st, folder)) {
            return EACCES;
        }
        std::string link;
        if (const int osError = ReadLink(m_folder, m_base, st.st_size, link)) {
            return osError;
        }
        m_target = link[0] == '/' ? link : FolderOf(m_target) + "/" + link;
    }
}

bool CFileReplacement::OpenAside(const struct stat* existing, CFileException& error)
{
    m_targetExisted = existing != nullptr;
    // A new name gets the mode any new file gets; a replaced file its old mode, set below.
    const mode_t mode = existing ? 0600 : 0666;
    int fd = OpenRetrying(m_folder, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    Kind kind = Kind::Anonymous;
    if (fd < 0 && NoUnnamedFiles(errno)) {
        kind = Kind::Hidden;
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_hidden = HiddenName();
            fd = OpenRetrying(m_folder, m_hidden.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC,
                              mode);
            if (fd >= 0 || errno != EEXIST) {
                break;
            }
        }
    }
    if (fd < 0) {
        const int osError = errno;
        m_hidden.clear();
        CloseFolder();
        // Written in place instead, a file would be lost to a write that fails half-way.
        const bool folderClosed = existing && (osError == EACCES || osError == EPERM);
        error = CFileException(folderClosed ? CFileException::cannotReplace
                                            : CFileException::CauseFromErrno(osError),
                               m_name);
        return false;
    }
    m_fd = fd;
    m_kind = kind;
    if (existing) {
        if (const int osError = KeepAttributesOf(*existing)) {
            Abandon();
            error = CFileException(CFileException::CauseFromErrno(osError), m_name);
            return false;
        }
    }
    return true;
}

bool CFileReplacement::OpenInPlace(CFileException& error)
{
    // Non-blocking, so that a FIFO nobody reads is refused rather than waited on.
    const int fd = OpenRetrying(m_folder, m_base.c_str(),
                                O_WRONLY | O_NOCTTY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0);
    const int osError = errno;
    CloseFolder();
    if (fd < 0) {
        error = CFileException(CFileException::CauseFromOpenErrno(osError, m_target), m_name);
        return false;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    m_kind = Kind::InPlace;
    return true;
}

int CFileReplacement::KeepAttributesOf(const struct stat& existing)
{
    // Only a privileged user may give a file away, and a group only to one of its own groups;
    // where that is refused the new file is the writer's, as any file it creates.
    if (::fchown(m_fd, existing.st_uid, existing.st_gid) != 0 &&
        ::fchown(m_fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
        // Neither owner nor group: the file is the writer's.
    }
    // Without its ACL, a named user would lose access and the group would gain what the mask
    // allowed; such a file is not replaced at all.
    if (const int osError = CopyAcl(m_target, m_fd)) {
        return osError;
    }
    // The mode last: it holds the set-id bits, which a change of owner clears.
    ::fchmod(m_fd, existing.st_mode & 07777);
    CopyUserAttributes(m_target, m_fd);
    return 0;
}

void CFileReplacement::Fail(int osError)
{
    const CFileException error(CFileException::CauseFromErrno(osError), m_name);
    Abandon();
    throw error;
}

void CFileReplacement::Commit()
{
    if (m_kind == Kind::None) {
        return;
    }
    if (m_kind == Kind::InPlace) {
        const int fd = m_fd;
        m_fd = -1;
        m_kind = Kind::None;
        // A device or FIFO has nothing to sync; the standard output may be a regular file.
        struct stat st;
        if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::fsync(fd) != 0 && errno != EINVAL) {
            const int osError = errno;
            ::close(fd);
            Fail(osError);
        }
        if (::close(fd) != 0 && errno != EINTR) {
            Fail(errno);
        }
        return;
    }
    if (::fsync(m_fd) != 0) {
        Fail(errno);
    }
    if (m_kind == Kind::Anonymous) {
        // A new name is linked in directly; otherwise the file gets a hidden name first, as a
        // link cannot replace an existing name.
        int osError = m_targetExisted ? EEXIST : LinkUnnamed(m_fd, m_folder, m_base);
        if (osError == EEXIST) {
            for (int attempt = 0; attempt < 100; ++attempt) {
                m_hidden = HiddenName();
                osError = LinkUnnamed(m_fd, m_folder, m_hidden);
                if (osError != EEXIST) {
                    break;
                }
            }
            if (osError != 0) {
                m_hidden.clear();
            }
        }
        if (osError != 0) {
            Fail(osError);
        }
    }
    if (::close(m_fd) != 0 && errno != EINTR) {
        m_fd = -1;
        Fail(errno);
    }
    m_fd = -1;
    if (!m_hidden.empty() &&
        ::renameat(m_folder, m_hidden.c_str(), m_folder, m_base.c_str()) != 0) {
        Fail(errno);
    }
    m_hidden.clear();
    m_kind = Kind::None;
    // The rename lasts; a folder that cannot be synced has nothing to lose.
    const int folder = OpenRetrying(m_folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
    CloseFolder();
}

void CFileReplacement::Abandon()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_hidden.empty()) {
        ::unlinkat(m_folder, m_hidden.c_str(), 0);
        m_hidden.clear();
    }
    CloseFolder();
    m_kind = Kind::None;
}

void CFileReplacement::CloseFolder()
{
    if (m_folder >= 0) {
        ::close(m_folder);
        m_folder = -1;
    }
}
