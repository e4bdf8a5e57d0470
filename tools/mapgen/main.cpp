// mapgen: writes map files for examples, tests and benchmarks, whole or damaged on purpose.

#include "MapFileWriter.h"
#include "MapPatterns.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

const char kUsage[] =
    "usage: mapgen --size WxH [options] OUT.map\n"
    "  --size WxH       columns and rows\n"
    "  --bytes N        bytes per cell, 1..4 (default 1)\n"
    "  --pattern NAME   terrain, random, gradient, checker or constant (default random)\n"
    "  --max V          largest value for random, gradient, checker; the value of constant\n"
    "                   (default: the largest value N bytes hold, at most 255 for N = 1)\n"
    "  --seed S         seed of terrain and random (default 1)\n"
    "  --cut-cells K    write only the first K cells and no end tag\n"
    "  --no-end-tag     leave out the end tag\n"
    "  --truncate B     keep only the first B bytes of the file\n";

// Returns the exit code for a bad command line, so that callers can print and leave in one
// statement; a failed write exits with 1 instead.
int Usage(const char* problem)
{
    std::fprintf(stderr, "mapgen: %s\n%s", problem, kUsage);
    return 2;
}

// Base 0 also takes hexadecimal and octal: 0x10 is 16 and 010 is 8. The end pointer must have
// moved and reached the terminator, which rejects an empty text and one like 12k.
bool ParseNumber(const char* text, unsigned long long& value)
{
    char* end = nullptr;
    value = std::strtoull(text, &end, 0);
    return end != text && *end == '\0';
}

} // namespace

int main(int argc, char** argv)
{
    // -1 marks a size not given yet, since 0 is accepted as a width or height.
    int width = -1, height = -1, bytes = 1;
    MapPattern pattern = MapPattern::Random;
    unsigned long long maxValue = 0, seed = 1, cutCells = 0, truncate = 0;
    bool haveMax = false, haveCut = false, haveTruncate = false, endTag = true;
    std::string out;

    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        unsigned long long number = 0;
        // The two options without a value are tested before the check for a missing one, so they
        // may come last. Past that check, every option can read the next argument.
        if (arg == "--no-end-tag") {
            endTag = false;
        } else if (arg == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        } else if (arg.rfind("--", 0) == 0 && !hasValue) {
            return Usage(("missing value for " + arg).c_str());
        } else if (arg == "--size") {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width < 0 || height < 0) {
                return Usage("--size takes WxH");
            }
        } else if (arg == "--pattern") {
            if (!ParseMapPattern(argv[++i], pattern)) {
                return Usage("unknown pattern");
            }
        } else if (arg.rfind("--", 0) == 0) {
            if (!ParseNumber(argv[++i], number)) {
                return Usage((arg + " takes a number").c_str());
            }
            // A value out of range fails its own test, matches no other name and ends in the last
            // branch: --bytes 5 is reported there, just like an unknown option.
            if (arg == "--bytes" && number >= 1 && number <= 4) {
                bytes = static_cast<int>(number);
            } else if (arg == "--max" && number <= 0xFFFFFFFFull) {
                maxValue = number;
                haveMax = true;
            } else if (arg == "--seed") {
                seed = number;
            } else if (arg == "--cut-cells") {
                cutCells = number;
                haveCut = true;
            } else if (arg == "--truncate") {
                truncate = number;
                haveTruncate = true;
            } else {
                return Usage(("bad option or value: " + arg).c_str());
            }
        } else if (out.empty()) {
            out = arg;
        } else {
            return Usage("more than one output file");
        }
    }
    if (width < 0 || out.empty()) {
        return Usage("--size and an output file are required");
    }
    // Waits until all arguments are read, because --bytes may follow anywhere. Three bytes give
    // 2^24 - 1 = 16777215; the shift is done in 64 bits, since four bytes shift by 32.
    if (!haveMax) {
        maxValue = bytes == 1 ? 0xFF : (1ull << (8 * bytes)) - 1;
    }

    std::vector<std::uint32_t> cells =
        MakeMapCells(pattern, width, height, static_cast<std::uint32_t>(maxValue),
                     static_cast<std::uint32_t>(seed));
    if (haveCut) {
        // Only ever shortens; resizing to a larger count would append zero cells.
        if (cutCells < cells.size()) {
            cells.resize(cutCells);
        }
        endTag = false;
    }
    MapFileHeader header;
    // The header keeps the full size even after a cut: --size 4x4 --cut-cells 10 announces 16
    // cells and holds 10.
    header.width = width;
    header.height = height;
    header.bytesPerCell = bytes;
    std::string file = EncodeMapFile(header, cells, endTag);
    // Works on the encoded bytes, after any cut in cells, and can end inside the header:
    // --truncate 10 keeps the magic, the format and half of the header tag.
    if (haveTruncate && truncate < file.size()) {
        file.resize(truncate);
    }
    if (!WriteMapFile(out, file)) {
        std::fprintf(stderr, "mapgen: cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
