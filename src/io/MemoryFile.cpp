/*
 * Appends each write to the caller's string and returns failures as errno values instead of
 * exceptions.
 */
#include "MemoryFile.h"

#include <cerrno>
#include <new>
#include <stdexcept>

int CMemoryFileBackend::Read(void*, std::size_t, std::size_t& got)
{
    got = 0;
    return EBADF; // written only
}

int CMemoryFileBackend::Write(const void* data, std::size_t count)
{
    // An append that throws leaves the string unchanged, so earlier bytes survive.
    try {
        m_bytes.append(static_cast<const char*>(data), count);
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    } catch (const std::length_error&) {
        return EFBIG;
    }
    return 0;
}
