#pragma once

#include <cstddef>

// Watches what operator new hands out from its construction on, across all threads: the peak of
// the bytes outstanding, and optionally a limit beyond which a request throws std::bad_alloc, as
// a system short of memory refuses it. Linking this file replaces the global operator new and
// delete of the whole test program. One watch at a time.
class AllocationWatch
{
public:
    static constexpr std::size_t kNoLimit = static_cast<std::size_t>(-1);

    // The limit holds for the bytes outstanding together, or with eachRequest for every single
    // request on its own.
    explicit AllocationWatch(std::size_t limit = kNoLimit, bool eachRequest = false);
    ~AllocationWatch();
    AllocationWatch(const AllocationWatch&) = delete;
    AllocationWatch& operator=(const AllocationWatch&) = delete;

    // The most bytes outstanding at once beyond those outstanding at construction.
    std::size_t Peak() const;
    // How many requests the limit refused.
    std::size_t Refusals() const;
};
