/*
 * Reads a line by searching the file's buffer for a line feed, joining pieces when the line spans
 * several refills.
 */
#include "StdioFile.h"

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
        // Tells an empty line, which returns true, from the end of the file.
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
        line.append(begin, available);
        Consume(available);
    }
    // Done after joining, so a CR LF pair split between two buffers is still recognised.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    return readAny;
}
