#pragma once

#include <cstddef>
#include <optional>

// Where a CFile's bytes come from and go to: a descriptor of the system's, or a test's stand-in
// that serves bytes from memory or fails on purpose. The file owns its backend and destroys it
// when it closes, so a backend releases what it holds in its own destructor.
//
// Errors are the system's error numbers (errno values), 0 for none; the file turns them into
// exceptions that name it.
class CFileBackend
{
public:
    virtual ~CFileBackend() = default;

    // Fills up to count bytes into buffer and sets got; got is 0 at the end of the file.
    virtual int Read(void* buffer, std::size_t count, std::size_t& got) = 0;
    // Writes all count bytes, or fails.
    virtual int Write(const void* data, std::size_t count) = 0;
    // The bytes left to read, as far as the system knows; nothing when it cannot tell.
    virtual std::optional<std::size_t> UnreadBytes() const { return std::nullopt; }
};
