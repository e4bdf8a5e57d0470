// Splits arbitrary bytes as a path, in this system's syntax and in Windows', and checks how the
// parts relate to it. The split cuts the path into consecutive pieces (drive, directory, title,
// the dot, extension), so the five single parts put together in that order give back the path
// exactly, for every input; every selection is those pieces in order, hence a subsequence of the
// path.

#include "FuzzSupport.h"

#include "util/PathSplit.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

// Only "/" separates folders here; Windows takes "\\" as well.
const char* Separators(PathSyntax syntax)
{
    return syntax == PathSyntax::Windows ? "\\/" : "/";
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

void CheckSplit(const std::string& path, PathSyntax syntax)
{
    const std::size_t size = path.size();
    const char* separators = Separators(syntax);
    auto isSeparator = [separators](char c) { return c != '\0' && std::strchr(separators, c); };
    auto hasSeparator = [separators](const std::string& text) {
        return text.find_first_of(separators) != std::string::npos;
    };
    CPathSplit split(syntax);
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

    // A Windows drive is "X:" or the server of a path starting with two backslashes, and only
    // those; this system has none.
    const bool windows = syntax == PathSyntax::Windows;
    const bool driveLetter = windows && size > 1 && path[1] == ':';
    const bool unc = windows && !driveLetter && size > 1 && path[0] == '\\' && path[1] == '\\';
    FUZZ_CHECK(driveLetter || unc || drive.empty());
    if (driveLetter) {
        FUZZ_CHECK(drive == path.substr(0, 2));
    }
    if (unc) {
        FUZZ_CHECK(drive.size() >= 2 && !hasSeparator(drive.substr(2)));
        FUZZ_CHECK(drive.size() == size || isSeparator(path[drive.size()]));
    }

    // The file name is everything after the last separator that lies past the drive.
    const std::size_t last = path.find_last_of(separators);
    if (last == std::string::npos) {
        FUZZ_CHECK(name == path.substr(drive.size()));
    } else if (last >= drive.size()) {
        FUZZ_CHECK(name == path.substr(last + 1));
        // The directory then runs up to and including that separator.
        FUZZ_CHECK(!dir.empty() && isSeparator(dir.back()));
    } else {
        FUZZ_CHECK(name.empty());
    }
    FUZZ_CHECK(!hasSeparator(name));

    // The extension starts after the last dot, and only when that dot is in the file name.
    FUZZ_CHECK(dot.empty() || dot == ".");
    FUZZ_CHECK(ext.find('.') == std::string::npos);
    if (dot.empty()) {
        FUZZ_CHECK(ext.empty());
        FUZZ_CHECK(title.find('.') == std::string::npos);
    } else {
        FUZZ_CHECK(path.rfind('.') == offsets[3]);
    }

    CPathSplit reused(syntax);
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
        FUZZ_CHECK(GetPathPart(path, flags, syntax) == got);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path(reinterpret_cast<const char*>(data), size);
    CheckSplit(path, PathSyntax::Native);
    CheckSplit(path, PathSyntax::Windows);
    // This system's syntax unless another is named.
    for (unsigned flags = 0; flags <= PATH_ALL; ++flags) {
        FUZZ_CHECK(GetPathPart(path, flags) == GetPathPart(path, flags, PathSyntax::Native));
    }
    return 0;
}
