// Splits arbitrary bytes as a path and checks how the parts relate to it. The split cuts the path
// into consecutive pieces (drive, directory, title, the dot, extension), so the five single
// parts put together in that order give back the path exactly, for every input; every selection
// is those pieces in order, hence a subsequence of the path.

#include "FuzzSupport.h"

#include "util/PathSplit.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

bool HasSeparator(const std::string& text)
{
    return text.find_first_of("\\/") != std::string::npos;
}

bool IsSubsequence(const std::string& part, const std::string& whole)
{
    std::size_t at = 0;
    for (char c : part) {
        at = whole.find(c, at);
        if (at == std::string::npos) {
            return false;
        }
        ++at;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path(reinterpret_cast<const char*>(data), size);
    CPathSplit split;
    split.Split(path);

    FUZZ_CHECK(split.GetPart(PATH_ALL) == path);

    // PATH_ALL answers with the stored path, so the tiling is checked through the single parts.
    const unsigned kSingles[] = {PATH_DRIVE, PATH_DIR, PATH_TITLE, PATH_DOT, PATH_EXT};
    std::string parts[5];
    std::size_t offsets[5];
    std::size_t at = 0;
    for (int i = 0; i < 5; ++i) {
        parts[i] = split.GetPart(kSingles[i]);
        offsets[i] = at;
        FUZZ_CHECK(path.compare(at, parts[i].size(), parts[i]) == 0);
        at += parts[i].size();
    }
    FUZZ_CHECK(at == path.size());
    const std::string& drive = parts[0];
    const std::string& dir = parts[1];
    const std::string& title = parts[2];
    const std::string& dot = parts[3];
    const std::string& ext = parts[4];
    const std::string name = title + dot + ext;

    // A drive is "X:" or the server of a path starting with two backslashes, and only those.
    const bool driveLetter = size > 1 && path[1] == ':';
    const bool unc = !driveLetter && size > 1 && path[0] == '\\' && path[1] == '\\';
    FUZZ_CHECK(driveLetter || unc || drive.empty());
    if (driveLetter) {
        FUZZ_CHECK(drive == path.substr(0, 2));
    }
    if (unc) {
        FUZZ_CHECK(drive.size() >= 2 && !HasSeparator(drive.substr(2)));
        FUZZ_CHECK(drive.size() == size || IsSeparator(path[drive.size()]));
    }

    // The file name is everything after the last separator that lies past the drive.
    const std::size_t last = path.find_last_of("\\/");
    if (last == std::string::npos) {
        FUZZ_CHECK(name == path.substr(drive.size()));
    } else if (last >= drive.size()) {
        FUZZ_CHECK(name == path.substr(last + 1));
        // The directory then runs up to and including that separator.
        FUZZ_CHECK(!dir.empty() && IsSeparator(dir.back()));
    } else {
        FUZZ_CHECK(name.empty());
    }
    FUZZ_CHECK(!HasSeparator(name));

    // The extension starts after the last dot, and only when that dot is in the file name.
    FUZZ_CHECK(dot.empty() || dot == ".");
    FUZZ_CHECK(ext.find('.') == std::string::npos);
    if (dot.empty()) {
        FUZZ_CHECK(ext.empty());
        FUZZ_CHECK(title.find('.') == std::string::npos);
    } else {
        FUZZ_CHECK(path.rfind('.') == offsets[3]);
    }

    CPathSplit reused;
    reused.Split("\\\\server\\share\\dir.d\\old.name.txt");
    reused.Split(path);
    for (unsigned flags = 0; flags <= PATH_ALL; ++flags) {
        std::string expected;
        for (int i = 0; i < 5; ++i) {
            if (flags & kSingles[i]) {
                expected += parts[i];
            }
        }
        const std::string got = split.GetPart(flags);
        FUZZ_CHECK(got == expected);
        FUZZ_CHECK(IsSubsequence(got, path));
        FUZZ_CHECK(reused.GetPart(flags) == got);
        FUZZ_CHECK(GetPathPart(path, flags) == got);
    }
    return 0;
}
