// The real file layer on real files: the input goes into a memory file (memfd_create), which is
// read back through its /proc path in pieces whose sizes the input picks, and line by line; then
// it is written by the write rule, in pieces, under a name of up to the longest length, over a
// file on /dev/shm (or $TMPDIR) and read back; it is read as a settings file, which must read the
// same once written back, and last it is a name in the settings file. Every read
// must give exactly the bytes, every line the documented split, and the folder must hold nothing
// but the target afterwards, also when a write is abandoned.

#include "FuzzSupport.h"

#include "io/File.h"
#include "io/StdioFile.h"
#include "util/ProfileFile.h"

#include <cstddef>
#include <cstdint>
#include <dirent.h>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// A folder of its own for the written files, so that anything left beside them shows.
const std::string& WriteFolder()
{
    static const std::string folder = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/vellum-fuzz-file-XXXXXX";
        FUZZ_CHECK(::mkdtemp(&pattern[0]) != nullptr);
        return pattern;
    }();
    return folder;
}

std::vector<std::string> FolderEntries()
{
    std::vector<std::string> names;
    DIR* dir = ::opendir(WriteFolder().c_str());
    FUZZ_CHECK(dir != nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    ::closedir(dir);
    return names;
}

// Piece sizes from the input: small ones mostly, some across the 64 KB buffer.
class Pieces
{
public:
    Pieces(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
    std::size_t Next()
    {
        const std::uint8_t b = m_size > 0 ? m_data[m_at++ % m_size] : 1;
        switch (b >> 6) {
        case 0:
            return b % 8 + 1;
        case 1:
            return b * 61u % 5000 + 1;
        case 2:
            return 65536 - 8 + b % 16;
        default:
            return 200000;
        }
    }

private:
    const std::uint8_t* m_data;
    std::size_t m_size;
    std::size_t m_at = 0;
};

// The lines the documented rule gives: split at line feeds, a carriage return before one is part
// of the line end, a last line without a line feed still counts.
std::vector<std::string> ModelLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        const bool last = end == std::string::npos;
        if (last) {
            end = text.size();
        }
        std::string line = text.substr(at, end - at);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(line);
        at = end + 1;
    }
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WriteFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const int memory = ::memfd_create("vellum-fuzz", MFD_CLOEXEC);
    FUZZ_CHECK(memory >= 0);
    std::size_t put = 0;
    while (put < size) {
        const ssize_t n = ::write(memory, data + put, size - put);
        FUZZ_CHECK(n > 0);
        put += static_cast<std::size_t>(n);
    }
    const std::string path = "/proc/self/fd/" + std::to_string(memory);

    {
        CFile file;
        FUZZ_CHECK(file.Open(path, CFile::modeRead));
        Pieces pieces(data, size);
        std::string back;
        for (;;) {
            std::string chunk(pieces.Next(), '\0');
            const std::size_t got = file.Read(&chunk[0], chunk.size());
            FUZZ_CHECK(got <= chunk.size());
            back.append(chunk, 0, got);
            if (got < chunk.size()) {
                FUZZ_CHECK(file.Read(&chunk[0], 1) == 0); // short only at the end
                break;
            }
        }
        FUZZ_CHECK(back == bytes);
    }
    {
        CStdioFile file;
        FUZZ_CHECK(file.Open(path, CFile::modeRead));
        std::vector<std::string> lines;
        std::string line;
        while (file.ReadString(line)) {
            lines.push_back(line);
        }
        FUZZ_CHECK(lines == ModelLines(bytes));
    }
    // The input as a settings file: written back, it reads as it did.
    const std::string resaved = WriteFolder() + "/settings";
    CProfileFile settings;
    CFileException error;
    if (settings.Load(path, error) == CProfileFile::LoadResult::Read) {
        FUZZ_CHECK(settings.Save(resaved, error));
        CProfileFile again;
        FUZZ_CHECK(again.Load(resaved, error) == CProfileFile::LoadResult::Read);
        for (const char* section : {"", "General", "Recent File List", "a", "A/B"}) {
            for (const char* key : {"File1", "a", "a/b", ""}) {
                FUZZ_CHECK(again.GetValue(section, key) == settings.GetValue(section, key));
            }
        }
        ::unlink(resaved.c_str());
    }
    ::close(memory);

    // Written by the rule under a name of the input's length up to the longest, again over the
    // file it made, then abandoned part way: the file holds the whole input, and nothing else is
    // in the folder.
    const std::size_t nameLength = size > 0 ? 1 + data[0] % 255 : 6;
    const std::string target = WriteFolder() + "/" + std::string(nameLength, 't');
    constexpr unsigned kReplace = CFile::modeCreate | CFile::modeWrite | CFile::modeReplace;
    for (const bool abandon : {false, false, true}) {
        CFile file;
        FUZZ_CHECK(file.Open(target, kReplace));
        Pieces pieces(data, size);
        std::size_t at = 0;
        while (at < size) {
            const std::size_t n = std::min(pieces.Next(), size - at);
            file.Write(data + at, n);
            at += n;
        }
        if (!abandon) {
            file.Close();
        }
    }
    {
        CFile check;
        FUZZ_CHECK(check.Open(target, CFile::modeRead));
        std::string written(size + 1, '\0');
        FUZZ_CHECK(check.Read(&written[0], written.size()) == size);
        written.resize(size);
        FUZZ_CHECK(written == bytes);
    }
    const std::vector<std::string> entries = FolderEntries();
    FUZZ_CHECK(entries.size() == 1 && WriteFolder() + "/" + entries[0] == target);

    // The input as a file name in the settings, which keep it byte for byte.
    settings.SetSection("Recent File List", {{"File1", bytes}});
    FUZZ_CHECK(settings.Save(target, error));
    CProfileFile loaded;
    FUZZ_CHECK(loaded.Load(target, error) == CProfileFile::LoadResult::Read);
    FUZZ_CHECK(loaded.GetValue("Recent File List", "File1") == bytes);
    ::unlink(target.c_str());
    return 0;
}
