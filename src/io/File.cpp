#include "File.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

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
    auto fail = [&](CFileException::Cause cause, int osError) {
        if (error) {
            *error = CFileException(cause, osError, path);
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
        m_fd = m_replacement.Descriptor();
        MarkOpen(path, flags);
        m_name = CFileReplacement::DisplayName(path);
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
        return fail(CFileException::CauseFromErrno(errno), errno);
    }
    // O_NONBLOCK keeps a FIFO from blocking the open; it is cleared again for the regular file.
    struct stat st;
    if (::fstat(fd, &st) != 0) {
        const int osError = errno;
        ::close(fd);
        return fail(CFileException::CauseFromErrno(osError), osError);
    }
    // A character device such as /dev/null or /dev/full takes writes as a file does; anything
    // else that is not a regular file (a folder, a pipe, a socket) is refused.
    if (!S_ISREG(st.st_mode) && !(writing && S_ISCHR(st.st_mode))) {
        ::close(fd);
        return fail(
            S_ISDIR(st.st_mode) ? CFileException::accessDenied : CFileException::notRegularFile, 0);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    m_fd = fd;
    MarkOpen(path, flags);
    return true;
}

void CFile::MarkOpen(const std::string& path, unsigned flags)
{
    m_path = path;
    m_name = path;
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
    throw CFileException(CFileException::CauseFromErrno(osError), osError, m_name);
}

bool CFile::Refill()
{
    if (!m_open || (m_flags & modeWrite) || m_atEnd) {
        return false;
    }
    const std::size_t got = ReadFromSource(m_buffer.get(), kBufferSize);
    m_pos = m_buffer.get();
    m_end = m_pos + got;
    // Once the end is reached, later reads (a cut-short map asks once per remaining cell) are
    // answered without another system call.
    m_atEnd = got == 0;
    return !m_atEnd;
}

std::size_t CFile::RemainingBytes() const
{
    struct stat st;
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        return 0;
    }
    const off_t position = ::lseek(m_fd, 0, SEEK_CUR);
    const auto buffered = static_cast<std::size_t>(m_end - m_pos);
    if (position < 0 || position > st.st_size) {
        return buffered;
    }
    return static_cast<std::size_t>(st.st_size - position) + buffered;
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
            const std::size_t got = ReadFromSource(buffer + done, count - done);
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
            WriteToSink(bytes, count);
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
    WriteToSink(m_buffer.get(), n);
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
        ~Closer()
        {
            file->CloseSource();
            file->Reset();
        }
    } closer{this};
    FlushWrites();
}

void CFile::Reset()
{
    m_open = false;
    m_fd = -1;
    m_pos = m_end = m_buffer.get();
    m_pending = 0;
}

void CFile::CloseSource()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

std::size_t CFile::ReadFromSource(void* buffer, std::size_t count)
{
    for (;;) {
        const ssize_t got = ::read(m_fd, buffer, count);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            ThrowError(errno);
        }
    }
}

void CFile::WriteToSink(const void* data, std::size_t count)
{
    const char* bytes = static_cast<const char*>(data);
    while (count > 0) {
        const ssize_t put = ::write(m_fd, bytes, count);
        if (put < 0) {
            if (errno == EINTR) {
                continue;
            }
            ThrowError(errno);
        }
        bytes += put;
        count -= static_cast<std::size_t>(put);
    }
}
