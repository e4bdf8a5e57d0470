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

// Lowers how many descriptors the process may have open, until it goes.
class DescriptorLimit
{
public:
    explicit DescriptorLimit(rlim_t count);
    ~DescriptorLimit();
    DescriptorLimit(const DescriptorLimit&) = delete;
    DescriptorLimit& operator=(const DescriptorLimit&) = delete;

private:
    rlimit m_saved{};
};

// Limits the process's address space to what it holds now and `room` more, for good: for a child
// process that ends under it.
void LimitAddressSpace(std::size_t room);

// How many descriptors this process has open, to see that a failure closed what it opened.
std::size_t OpenFileDescriptors();
