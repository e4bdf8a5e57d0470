#pragma once

#include "FileBackend.h"

#include <string>

// A file written into memory: the bytes go to a string the caller keeps, as a picture for the
// clipboard is made with the same writer as a picture file.
class CMemoryFileBackend : public CFileBackend
{
public:
    explicit CMemoryFileBackend(std::string& bytes) : m_bytes(bytes) {}

    int Read(void*, std::size_t, std::size_t& got) override;
    int Write(const void* data, std::size_t count) override;

private:
    std::string& m_bytes;
};
