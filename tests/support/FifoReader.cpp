/*
 * Collects what a callback writes into a FIFO by draining the pipe after the callback has
 * returned.
 */
#include "support/FifoReader.h"

#include <fcntl.h>
#include <unistd.h>

std::string WrittenIntoFifo(const std::string& fifo, const std::function<void()>& write)
{
    // Without O_NONBLOCK this open would wait for a writer, which only starts afterwards.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (reader < 0) {
        return std::string();
    }
    write();
    std::string received;
    char chunk[4096];
    ssize_t got;
    while ((got = ::read(reader, chunk, sizeof chunk)) > 0) {
        received.append(chunk, static_cast<std::size_t>(got));
    }
    ::close(reader);
    return received;
}
