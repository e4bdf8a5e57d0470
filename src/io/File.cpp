#include "File.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A descriptor of the system's. A replacing file's descriptor belongs to its CFileReplacement,
// which closes it; any other is closed with the backend.
class CDescriptorBackend : public CFileBackend
{
public:
    CDescriptorBackend(int fd, bool owned) : m_fd(fd), m_owned(owned) {}
    ~CDescriptorBackend() override
    {
        if (m_owned) {
            ::close(m_fd);
        }
    }
    CDescriptorBackend(const CDescriptorBackend&) = delete;
    CDescriptorBackend& operator=(const CDescriptorBackend&) = delete;

    int Read(void* buffer, std::size_t count, std::size_t& got) override
    {
        for (;;) {
            const ssize_t n = ::read(m_fd, buffer, count);
            if (n >= 0) {
                got = static_cast<std::size_t>(n);
                return 0;
            }
            if (errno != EINTR) {
                return errno;
            }
        }
    }

    int Write(const void* data, std::size_t count) override
    {
        const char* bytes = static_cast<const char*>(data);
        while (count > 0) {
            const ssize_t put = ::write(m_fd, bytes, count);
            if (put < 0) {
                if (errno == EINTR) {
                    continue;
                }
                return errno;
            }
            bytes += put;
            count -= static_cast<std::size_t>(put);
            m_unstarted += static_cast<std::size_t>(put);
        }
        StartWriteBack();
        return 0;
    }

    std::optional<std::size_t> UnreadBytes() const override
    {
        struct stat st;
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
            return std::nullopt;
        }
        const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
        if (position < 0 || position > st.st_size) {
            return 0;
        }
        return static_cast<std::size_t>(st.st_size - position);
    }

private:
    // Starts the disk on each megabyte written while the rest is still being made, so that the
    // sync before a file is put in place waits for its last bytes rather than all of a large
    // picture (8 ms of a 60 ms export). It only starts the writing; a pipe or device has no
    // write-back and ignores it.
    void StartWriteBack()
    {
        constexpr std::size_t kWriteBackBytes = 1024 * 1024;
        if (m_unstarted < kWriteBackBytes) {
            return;
        }
        const off_t end = ::lseek(m_fd, 0, SEEK_CUR);
        const auto unstarted = static_cast<off_t>(m_unstarted);
        if (end >= unstarted) {
            ::sync_file_range(m_fd, end - unstarted, unstarted, SYNC_FILE_RANGE_WRITE);
        }
        m_unstarted = 0;
    }

    int m_fd;
    bool m_owned;
    std::size_t m_unstarted = 0; // bytes written since write-back was last started
};

} // namespace

CFile::CFile() = default;

CFile::~CFile()
{
    if (!m_open) {
        return;
    }
    if (Replacing()) {
        // Never put a file that was not closed on purpose in place of a good one.
        m_replacement.Abandon();
        Reset();
        return;
    }
    // A destructor must not throw; callers that care about write errors call Close themselves.
    try {
        Close();
    } catch (const CFileException&) {
    }
}

bool CFile::Open(const std::string& path, unsigned flags, CFileException* error)
{
    if (m_open) {
        Close();
    }
    const bool writing = (flags & modeWrite) != 0;
    auto fail = [&](CFileException::Cause cause) {
        if (error) {
            *error = CFileException(cause, path);
        }
        return false;
    };
    if (writing && (flags & modeCreate) && (flags & modeReplace)) {
        CFileException refusal;
        if (!m_replacement.Open(path, refusal)) {
            if (error) {
                *error = refusal;
            }
            return false;
        }
        MarkOpen(std::make_unique<CDescriptorBackend>(m_replacement.Descriptor(), false),
                 CFileReplacement::DisplayName(path), flags);
        return true;
    }

    int osFlags = O_CLOEXEC | O_NONBLOCK | (writing ? O_WRONLY : O_RDONLY);
    if (writing && (flags & modeCreate)) {
        osFlags |= O_CREAT | O_TRUNC;
    }
    int fd;
    do {
        fd = ::open(path.c_str(), osFlags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) {
        return fail(CFileException::CauseFromOpenErrno(errno, path));
    }
    // O_NONBLOCK keeps a FIFO from blocking the open; it is cleared again for the regular file.
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int osError = errno;
        ::close(fd);
        return fail(CFileException::CauseFromErrno(osError));
    }
    // A character device such as /dev/null or /dev/full takes writes as a file does; anything
    // else that is not a regular file (a folder, a pipe, a socket) is refused.
    if (!S_ISREG(st.st_mode) && !(writing && S_ISCHR(st.st_mode))) {
        ::close(fd);
        return fail(S_ISDIR(st.st_mode) ? CFileException::accessDenied
                                        : CFileException::notRegularFile);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    MarkOpen(std::make_unique<CDescriptorBackend>(fd, true), CText::Verbatim(path), flags);
    return true;
}

void CFile::OpenBackend(std::unique_ptr<CFileBackend> backend, const std::string& name,
                        unsigned flags)
{
    if (m_open) {
        Close();
    }
    MarkOpen(std::move(backend), CText::Verbatim(name), flags & modeWrite);
}

void CFile::MarkOpen(std::unique_ptr<CFileBackend> backend, CText name, unsigned flags)
{
    m_backend = std::move(backend);
    m_name = std::move(name);
    m_flags = flags;
    m_open = true;
    if (!m_buffer) {
        m_buffer.reset(new char[kBufferSize]);
    }
    m_pos = m_end = m_buffer.get();
    m_pending = 0;
    m_atEnd = false;
}

void CFile::ThrowError(int osError) const
{
    throw CFileException(CFileException::CauseFromErrno(osError), m_name);
}

bool CFile::Refill()
{
    if (!m_open || (m_flags & modeWrite) || m_atEnd) {
        return false;
    }
    const std::size_t got = ReadFromBackend(m_buffer.get(), kBufferSize);
    m_pos = m_buffer.get();
    m_end = m_pos + got;
    // Once the end is reached, later reads (a cut-short map asks once per remaining cell) are
    // answered without another system call.
    m_atEnd = got == 0;
    return !m_atEnd;
}

std::size_t CFile::RemainingBytes() const
{
    const std::optional<std::size_t> unread = m_backend ? m_backend->UnreadBytes() : std::nullopt;
    return unread ? *unread + static_cast<std::size_t>(m_end - m_pos) : 0;
}

std::size_t CFile::ReadSlow(char* buffer, std::size_t count)
{
    std::size_t done = 0;
    while (done < count) {
        const std::size_t available = static_cast<std::size_t>(m_end - m_pos);
        if (available > 0) {
            const std::size_t n = available < count - done ? available : count - done;
            std::memcpy(buffer + done, m_pos, n);
            m_pos += n;
            done += n;
            continue;
        }
        if (!m_open || (m_flags & modeWrite) || m_atEnd) {
            break;
        }
        if (count - done >= kBufferSize) {
            // A large request goes straight to the caller's memory.
            const std::size_t got = ReadFromBackend(buffer + done, count - done);
            if (got == 0) {
                m_atEnd = true;
                break;
            }
            done += got;
        } else if (!Refill()) {
            break;
        }
    }
    return done;
}

void CFile::Write(const void* data, std::size_t count)
{
    if (!m_open || !(m_flags & modeWrite)) {
        return;
    }
    const char* bytes = static_cast<const char*>(data);
    if (m_pending + count > kBufferSize) {
        FlushWrites();
        if (count >= kBufferSize) {
            WriteToBackend(bytes, count);
            return;
        }
    }
    std::memcpy(m_buffer.get() + m_pending, bytes, count);
    m_pending += count;
}

void CFile::FlushWrites()
{
    if (m_pending == 0) {
        return;
    }
    const std::size_t n = m_pending;
    m_pending = 0;
    WriteToBackend(m_buffer.get(), n);
}

void CFile::Close()
{
    if (!m_open) {
        return;
    }
    if (Replacing()) {
        try {
            FlushWrites();
            m_replacement.Commit();
        } catch (const CFileException&) {
            m_replacement.Abandon();
            Reset();
            throw;
        }
        Reset();
        return;
    }
    // Whatever happens while flushing, the file ends up closed.
    struct Closer
    {
        CFile* file;
        ~Closer() { file->Reset(); }
    } closer{this};
    FlushWrites();
}

void CFile::Reset()
{
    m_open = false;
    m_backend.reset();
    m_pos = m_end = m_buffer.get();
    m_pending = 0;
}

std::size_t CFile::ReadFromBackend(void* buffer, std::size_t count)
{
    std::size_t got = 0;
    if (const int osError = m_backend->Read(buffer, count, got)) {
        ThrowError(osError);
    }
    return got;
}

void CFile::WriteToBackend(const void* data, std::size_t count)
{
    if (const int osError = m_backend->Write(data, count)) {
        ThrowError(osError);
    }
}
