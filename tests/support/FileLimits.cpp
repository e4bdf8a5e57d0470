/*
 * Lowers resource limits of the running process so that tests can meet the failures. The two
 * classes save the old limit and restore it on destruction, while LimitAddressSpace keeps nothing
 * to go back to.
 */
#include "support/FileLimits.h"

#include "support/TempDir.h"

#include <csignal>
#include <dirent.h>
#include <string>

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    ::getrlimit(RLIMIT_FSIZE, &m_saved);
    // Ignored before the limit drops, because the signal's default action ends the process.
    m_savedHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = m_saved;
    // Only the soft limit moves: an unprivileged process could not raise a lowered hard limit
    // again.
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    ::setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, m_savedHandler);
}

DescriptorLimit::DescriptorLimit(rlim_t count)
{
    ::getrlimit(RLIMIT_NOFILE, &m_saved);
    rlimit limit = m_saved;
    limit.rlim_cur = count;
    ::setrlimit(RLIMIT_NOFILE, &limit);
}

DescriptorLimit::~DescriptorLimit()
{
    ::setrlimit(RLIMIT_NOFILE, &m_saved);
}

void LimitAddressSpace(std::size_t room)
{
    const unsigned long pages = std::stoul(ReadFileBytes("/proc/self/statm"));
    rlimit limit;
    limit.rlim_cur = limit.rlim_max = pages * 4096 + room;
    ::setrlimit(RLIMIT_AS, &limit);
}

std::size_t OpenFileDescriptors()
{
    std::size_t count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir)) {
            ++count;
        }
        ::closedir(dir);
    }
    return count;
}
