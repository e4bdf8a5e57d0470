#pragma once

// Shared by the fuzz targets: a failing check, a scratch file per process, and small reference
// models written from the documented rules rather than from the code they check.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

// Reports the violated invariant before aborting, so that the artifact comes with a reason.
#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: invariant violated: %s\n", __FILE__, __LINE__,            \
                         #condition);                                                              \
            std::abort();                                                                          \
        }                                                                                          \
    } while (false)

// A file under /tmp (or $TMPDIR) that lives as long as the process. The code under test reads and
// writes real paths only, and creating a file per input would cost more than the input's work.
// A crash skips the destructor, so tools/fuzz.sh points TMPDIR at a folder it removes itself.
class CScratchFile
{
public:
    explicit CScratchFile(const char* tag)
    {
        const char* dir = std::getenv("TMPDIR");
        m_path = std::string(dir && *dir ? dir : "/tmp") + "/vellum-fuzz-" + tag + "-XXXXXX";
        m_fd = ::mkstemp(&m_path[0]);
        if (m_fd < 0) {
            std::perror("mkstemp");
            std::abort();
        }
    }
    ~CScratchFile()
    {
        ::close(m_fd);
        ::unlink(m_path.c_str());
    }
    CScratchFile(const CScratchFile&) = delete;
    CScratchFile& operator=(const CScratchFile&) = delete;

    const std::string& Path() const { return m_path; }

    // Replaces the whole contents in place, keeping the path and the descriptor.
    void Overwrite(const std::uint8_t* data, std::size_t size)
    {
        std::size_t done = 0;
        while (done < size) {
            const ssize_t put = ::pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
            if (put <= 0) {
                std::perror("pwrite");
                std::abort();
            }
            done += static_cast<std::size_t>(put);
        }
        if (::ftruncate(m_fd, static_cast<off_t>(size)) != 0) {
            std::perror("ftruncate");
            std::abort();
        }
    }

    // The contents as they are now, also after the code under test rewrote the path.
    std::string ReadAll() const
    {
        std::string text;
        FILE* file = std::fopen(m_path.c_str(), "rb");
        if (!file) {
            std::perror("fopen");
            std::abort();
        }
        char chunk[4096];
        std::size_t got;
        while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
            text.append(chunk, got);
        }
        std::fclose(file);
        return text;
    }

private:
    std::string m_path;
    int m_fd = -1;
};

namespace fuzzref {

inline bool IsHexDigit(unsigned char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

inline std::uint32_t DigitValue(unsigned char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10u;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10u;
    }
    return 0;
}

// The value of the first run of hex digits: only its last eight digits count, modulo 2^32.
inline std::uint32_t HexRunValue(const std::string& text)
{
    std::size_t first = 0;
    while (first < text.size() && !IsHexDigit(static_cast<unsigned char>(text[first]))) {
        ++first;
    }
    std::size_t end = first;
    while (end < text.size() && IsHexDigit(static_cast<unsigned char>(text[end]))) {
        ++end;
    }
    const std::size_t start = end - first > 8 ? end - 8 : first;
    std::uint32_t value = 0;
    for (std::size_t i = start; i < end; ++i) {
        value = value << 4 | DigitValue(static_cast<unsigned char>(text[i]));
    }
    return value;
}

inline std::int32_t AsSigned(std::uint32_t value)
{
    std::int32_t out;
    std::memcpy(&out, &value, sizeof out);
    return out;
}

// Lower-case hex without leading zeros; "0" for zero.
inline std::string ToHex(std::uint32_t value)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    do {
        text.insert(text.begin(), kDigits[value & 0xF]);
        value >>= 4;
    } while (value != 0);
    return text;
}

struct IniEntry
{
    std::string key;
    std::string value;
};

inline bool IsIniSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

inline std::string IniTrim(const std::string& text)
{
    std::size_t first = 0, last = text.size();
    while (first < last && IsIniSpace(text[first])) {
        ++first;
    }
    while (last > first && IsIniSpace(text[last - 1])) {
        --last;
    }
    return text.substr(first, last - first);
}

inline std::string IniFold(std::string text)
{
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The entries the documented line rules give for a whole file, in file order.
inline std::vector<IniEntry> ParseIni(const std::string& text)
{
    std::vector<IniEntry> entries;
    std::string prefix;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        const std::string line = IniTrim(text.substr(at, end - at));
        at = end + 1;
        if (line.empty() || line[0] == ';') {
            continue;
        }
        if (line[0] == '[') {
            const std::size_t close = line.find(']');
            const std::string section =
                close == std::string::npos ? line.substr(1) : line.substr(1, close - 1);
            prefix = IniFold(IniTrim(section)) + "/";
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos) {
            entries.push_back({IniFold(line), std::string()});
        } else {
            entries.push_back({prefix + IniFold(IniTrim(line.substr(0, equals))),
                               IniTrim(line.substr(equals + 1))});
        }
    }
    return entries;
}

// The value of the first entry with this key, or empty.
inline std::string IniFirstValue(const std::vector<IniEntry>& entries, const std::string& key)
{
    for (const IniEntry& entry : entries) {
        if (entry.key == key) {
            return entry.value;
        }
    }
    return std::string();
}

} // namespace fuzzref
