#include "MemoryRoom.h"

#include <limits>
#include <malloc.h>
#include <pthread.h>
#include <sys/mman.h>

namespace {

// The stack of a thread that Qt starts (its painting threads, the file dialog's), as every thread
// gets on Windows, where Qt runs too; the system's default is 8 MB.
constexpr std::size_t kThreadStackBytes = 1024 * 1024;

} // namespace

bool HasMemoryRoom(std::size_t bytes)
{
    void* probe =
        ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (probe == MAP_FAILED) {
        return false;
    }
    ::munmap(probe, bytes);
    return true;
}

void ReserveLessAddressSpace()
{
    // Every thread that allocates would get an arena of its own, 64 MB each; the workers allocate
    // a buffer or two per picture, so sharing one costs them nothing.
    ::mallopt(M_ARENA_MAX, 1);
    pthread_attr_t attributes;
    if (::pthread_getattr_default_np(&attributes) != 0) {
        return;
    }
    std::size_t stackBytes = 0;
    if (::pthread_attr_getstacksize(&attributes, &stackBytes) == 0 &&
        stackBytes > kThreadStackBytes &&
        ::pthread_attr_setstacksize(&attributes, kThreadStackBytes) == 0) {
        ::pthread_setattr_default_np(&attributes);
    }
    ::pthread_attr_destroy(&attributes);
}

void KeepFreedMemory()
{
    constexpr int kLargestKeptBlock = 64 * 1024 * 1024;
    ::mallopt(M_MMAP_THRESHOLD, kLargestKeptBlock);
    // Never trimmed: the heap's top goes back only when the process ends.
    ::mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
}
