#pragma once

#include <cstddef>
#include <sys/resource.h>

// Makes writes beyond the given file size fail with EFBIG instead of killing the process.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    void (*m_savedHandler)(int) = nullptr;
};

// How many descriptors this process has open, to see that a failure closed what it opened.
std::size_t OpenFileDescriptors();
