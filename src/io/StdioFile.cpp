#include "StdioFile.h"

#include <algorithm>

bool CStdioFile::ReadString(std::string& line)
{
    line.clear();
    if (!IsOpen()) {
        return false;
    }
    bool readAny = false;
    for (;;) {
        if (BufferedBegin() == BufferedEnd() && !Refill()) {
            break;
        }
        readAny = true;
        const char* begin = BufferedBegin();
        const std::size_t available = static_cast<std::size_t>(BufferedEnd() - begin);
        const void* lf = std::memchr(begin, '\n', available);
        if (lf) {
            const std::size_t n = static_cast<std::size_t>(static_cast<const char*>(lf) - begin);
            line.append(begin, n);
            Consume(n + 1);
            break;
        }
        // A line longer than the buffer grows by doubling, but never beyond what the rest of
        // the file can add, and into a block of exactly that size: a file without line ends
        // (anything picked as a palette) then costs about its own size.
        if (line.size() + available > line.capacity()) {
            const std::size_t needed = line.size() + available;
            const std::size_t remaining = RemainingBytes();
            std::size_t grown = std::max(needed, 2 * line.capacity());
            if (remaining > 0) {
                grown = std::max(needed, std::min(grown, line.size() + remaining));
            }
            std::string larger;
            larger.reserve(grown);
            larger.append(line);
            line.swap(larger);
        }
        line.append(begin, available);
        Consume(available);
    }
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return readAny;
}
