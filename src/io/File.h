#pragma once

#include "FileBackend.h"
#include "FileException.h"
#include "FileReplacement.h"

#include <cstddef>
#include <cstring>
#include <memory>
#include <string>

// A buffered file opened by path, either for reading or for writing. Reading one cell at a time
// must not cost a system call per cell, so Read is an inline copy out of the file's own buffer and
// only a refill goes to the system.
//
// Open reports failure through its result and the optional exception object (it throws only
// when it must first close a file still open for writing and that fails).
// After a successful open, a real read or write error (not the end of the file) throws
// CFileException. The destructor closes the file.
//
// The bytes come from and go to an owned backend (the system's file, or a stand-in opened with
// OpenBackend); the per-call fast path stays inline.
class CFile
{
public:
    enum OpenFlags : unsigned
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeCreate = 0x1000, // with modeWrite: create, truncating an existing file
        // With modeCreate | modeWrite: the program's write rule (CFileReplacement). A file takes
        // its new contents only when Close succeeds; a failed or abandoned write leaves it as it
        // was. "-" is the standard output.
        modeReplace = 0x2000,
    };

    CFile();
    ~CFile();
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Only regular files are opened (for writing, also character devices, and with modeReplace
    // FIFOs); a directory, pipe or other device is refused without blocking.
    bool Open(const std::string& path, unsigned flags, CFileException* error = nullptr);
    // Opens the file on the given backend (modeRead or modeWrite); errors name the file `name`.
    void OpenBackend(std::unique_ptr<CFileBackend> backend, const std::string& name,
                     unsigned flags);

    // Copies up to count bytes into buffer and returns how many were copied; fewer than count only
    // at the end of the file.
    std::size_t Read(void* buffer, std::size_t count)
    {
        if (count <= static_cast<std::size_t>(m_end - m_pos)) {
            std::memcpy(buffer, m_pos, count);
            m_pos += count;
            return count;
        }
        return ReadSlow(static_cast<char*>(buffer), count);
    }

    void Write(const void* data, std::size_t count);

    // Writes out what is buffered (throwing on a write error) and closes the file; a replacing
    // file then takes the place of the old one. The destructor closes too, but abandons a
    // replacing file instead.
    void Close();

    bool IsOpen() const { return m_open; }

protected:
    // Reading a line scans the buffered bytes directly.
    const char* BufferedBegin() const { return m_pos; }
    const char* BufferedEnd() const { return m_end; }
    void Consume(std::size_t count) { m_pos += count; }
    // Refills the empty buffer; false at the end of the file.
    bool Refill();
    // How many bytes are left to read, buffered ones included, as far as the system knows; 0
    // when it cannot tell (a stand-in, a device).
    std::size_t RemainingBytes() const;

private:
    void MarkOpen(std::unique_ptr<CFileBackend> backend, CText name, unsigned flags);
    // Called with an empty buffer: fills up to count bytes, returns 0 at the end of the file and
    // throws CFileException on a read error.
    std::size_t ReadFromBackend(void* buffer, std::size_t count);
    // Writes all count bytes or throws CFileException.
    void WriteToBackend(const void* data, std::size_t count);
    [[noreturn]] void ThrowError(int osError) const;
    std::size_t ReadSlow(char* buffer, std::size_t count);
    void FlushWrites();
    void Reset();

    static constexpr std::size_t kBufferSize = 64 * 1024;

    bool Replacing() const { return (m_flags & modeReplace) && (m_flags & modeWrite); }

    bool m_open = false;
    CFileReplacement m_replacement; // while replacing
    std::unique_ptr<CFileBackend> m_backend;
    unsigned m_flags = 0;
    CText m_name; // the path as messages give it
    std::unique_ptr<char[]> m_buffer;
    char* m_pos = nullptr;
    char* m_end = nullptr;
    std::size_t m_pending = 0; // bytes waiting in the buffer to be written
    bool m_atEnd = false;
};
