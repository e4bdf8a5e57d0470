/*
 * Serves reads from memory and takes writes into the record or a file, failing where the faults
 * say. Reads and writes share one call counter, kept in the test's record, which must outlive the
 * backend because the destructor still writes to it.
 */
#include "support/StandInBackend.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

std::unique_ptr<CFileBackend> StandInBackend::Reading(StandInRecord& record, std::string bytes,
                                                      std::size_t chunk, StandInFaults faults)
{
    std::unique_ptr<StandInBackend> backend(new StandInBackend(record, faults));
    backend->m_bytes = std::move(bytes);
    backend->m_chunk = chunk;
    return backend;
}

std::unique_ptr<CFileBackend> StandInBackend::Writing(StandInRecord& record,
                                                      const std::string& path, StandInFaults faults)
{
    std::unique_ptr<StandInBackend> backend(new StandInBackend(record, faults));
    if (!path.empty()) {
        backend->m_fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
        EXPECT_GE(backend->m_fd, 0) << path << ": " << std::strerror(errno);
    }
    return backend;
}

StandInBackend::~StandInBackend()
{
    if (m_fd >= 0) {
        ::close(m_fd);
    }
    ++m_record.closes;
}

int StandInBackend::Read(void* buffer, std::size_t count, std::size_t& got)
{
    // With failOn at 3, calls 1 and 2 work and the third and later ones fail.
    if (++m_record.calls >= m_faults.failOn || m_offset >= m_faults.failAtByte) {
        return EIO;
    }
    // Ten bytes with chunk 4 and failAtByte 6 give reads of 4 and 2, then EIO. The check above
    // keeps the subtraction from wrapping; at the end of the bytes, got is 0 without an error.
    got = std::min({count, m_chunk, m_faults.failAtByte - m_offset, m_bytes.size() - m_offset});
    std::memcpy(buffer, m_bytes.data() + m_offset, got);
    m_offset += got;
    return 0;
}

int StandInBackend::Write(const void* data, std::size_t count)
{
    if (++m_record.calls >= m_faults.failOn) {
        return ENOSPC;
    }
    if (m_fd < 0) {
        // A short write counts as a failure too.
        m_record.bytes.append(static_cast<const char*>(data), count);
    } else if (::write(m_fd, data, count) != static_cast<ssize_t>(count)) {
        return errno != 0 ? errno : EIO;
    }
    m_record.written += count;
    return 0;
}
