#include "FileReplacement.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// As many links in a row as the system itself follows before it gives up.
constexpr int kMaxLinks = 40;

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

// The path with every symbolic link of its last part followed, whether or not the end exists;
// 0 or the errno value that stopped it.
int FollowLinks(const std::string& path, std::string& target)
{
    target = path;
    for (int hops = 0;; ++hops) {
        struct stat st;
        if (::lstat(target.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            return 0;
        }
        if (hops == kMaxLinks) {
            return ELOOP;
        }
        std::string link(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 256) + 1, '\0');
        const ssize_t n = ::readlink(target.c_str(), link.data(), link.size());
        if (n < 0) {
            return errno;
        }
        if (static_cast<std::size_t>(n) >= link.size()) {
            return ENAMETOOLONG; // it changed while being read
        }
        link.resize(static_cast<std::size_t>(n));
        target = link[0] == '/' ? link : FolderOf(target) + "/" + link;
    }
}

int OpenRetrying(const char* path, int flags, mode_t mode)
{
    int fd;
    do {
        fd = ::open(path, flags, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Where a file system cannot make unnamed files.
bool NoUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// Gives the unnamed file behind fd the name; 0 or an errno value.
int LinkUnnamed(int fd, const std::string& name)
{
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    const int viaProc = errno;
    // Without /proc, the descriptor itself, which needs a privilege.
    if (viaProc == ENOENT && ::linkat(fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    return viaProc;
}

// A hidden name beside the target, likely not yet taken.
std::string HiddenNameBeside(const std::string& target)
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device seed;
    std::minstd_rand random(seed());
    std::string suffix(6, 'x');
    for (char& c : suffix) {
        c = kLetters[random() % (sizeof kLetters - 1)];
    }
    return FolderOf(target) + "/." + BaseNameOf(target) + "." + suffix;
}

void SyncFolderOf(const std::string& path)
{
    const int fd = OpenRetrying(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (fd >= 0) {
        ::fsync(fd); // the rename lasts; a folder that cannot be synced has nothing to lose
        ::close(fd);
    }
}

} // namespace

std::string CFileReplacement::DisplayName(const std::string& path)
{
    return path == kStandardOutput ? "standard output" : path;
}

bool CFileReplacement::Open(const std::string& path, CFileException& error)
{
    Abandon();
    m_name = DisplayName(path);
    auto fail = [&](CFileException::Cause cause) {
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
    if (const int osError = FollowLinks(path, m_target)) {
        return fail(CFileException::CauseFromErrno(osError));
    }
    struct stat st;
    if (::stat(m_target.c_str(), &st) != 0) {
        if (errno != ENOENT) {
            return fail(CFileException::CauseFromErrno(errno));
        }
        return OpenAside(nullptr, error);
    }
    if (S_ISDIR(st.st_mode)) {
        return fail(CFileException::accessDenied);
    }
    if (S_ISCHR(st.st_mode) || S_ISFIFO(st.st_mode)) {
        // Non-blocking, so that a FIFO nobody reads is refused rather than waited on.
        return OpenInPlace(m_target, O_NONBLOCK, error);
    }
    if (!S_ISREG(st.st_mode)) {
        return fail(CFileException::notRegularFile); // a disk or a socket is no place for it
    }
    if ((st.st_mode & 0222) == 0 || ::access(m_target.c_str(), W_OK) != 0) {
        return fail(CFileException::accessDenied);
    }
    return OpenAside(&st, error);
}

bool CFileReplacement::OpenAside(const struct stat* existing, CFileException& error)
{
    m_targetExisted = existing != nullptr;
    const std::string folder = FolderOf(m_target);
    // A new name gets the mode any new file gets; a replaced file its old mode, set below.
    const mode_t mode = existing ? 0600 : 0666;
    int fd = OpenRetrying(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    Kind kind = Kind::Anonymous;
    if (fd < 0 && NoUnnamedFiles(errno)) {
        kind = Kind::Hidden;
        for (int attempt = 0; attempt < 100; ++attempt) {
            m_hidden = HiddenNameBeside(m_target);
            fd = OpenRetrying(m_hidden.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, mode);
            if (fd >= 0 || errno != EEXIST) {
                break;
            }
        }
    }
    if (fd < 0) {
        const int osError = errno;
        m_hidden.clear();
        if (existing && (osError == EACCES || osError == EPERM)) {
            // The folder takes no new file, but the file itself may be written.
            return OpenInPlace(m_target, O_TRUNC, error);
        }
        error = CFileException(CFileException::CauseFromErrno(osError), m_name);
        return false;
    }
    m_fd = fd;
    m_kind = kind;
    if (existing) {
        KeepModeOf(*existing);
    }
    return true;
}

bool CFileReplacement::OpenInPlace(const std::string& target, int flags, CFileException& error)
{
    const int fd = OpenRetrying(target.c_str(), O_WRONLY | O_NOCTTY | O_CLOEXEC | flags, 0);
    if (fd < 0) {
        error = CFileException(CFileException::CauseFromErrno(errno), m_name);
        return false;
    }
    if (flags & O_NONBLOCK) {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    }
    m_fd = fd;
    m_kind = Kind::InPlace;
    return true;
}

void CFileReplacement::KeepModeOf(const struct stat& existing)
{
    // Only a privileged user may give a file away, and a group only to one of its own groups;
    // where that is refused the new file is the writer's, as any file it creates. The mode comes
    // after the owner, which clears the set-id bits.
    if (::fchown(m_fd, existing.st_uid, existing.st_gid) != 0 &&
        ::fchown(m_fd, static_cast<uid_t>(-1), existing.st_gid) != 0) {
        // Neither owner nor group: the file is the writer's.
    }
    ::fchmod(m_fd, existing.st_mode & 07777);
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
        // A device or FIFO has nothing to sync; a regular file written in place is synced.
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
        int osError = m_targetExisted ? EEXIST : LinkUnnamed(m_fd, m_target);
        if (osError == EEXIST) {
            for (int attempt = 0; attempt < 100; ++attempt) {
                m_hidden = HiddenNameBeside(m_target);
                osError = LinkUnnamed(m_fd, m_hidden);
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
    if (!m_hidden.empty() && ::rename(m_hidden.c_str(), m_target.c_str()) != 0) {
        Fail(errno);
    }
    m_hidden.clear();
    m_kind = Kind::None;
    SyncFolderOf(m_target);
}

void CFileReplacement::Abandon()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_hidden.empty()) {
        ::unlink(m_hidden.c_str());
        m_hidden.clear();
    }
    m_kind = Kind::None;
}
