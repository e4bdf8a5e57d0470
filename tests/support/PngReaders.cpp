/*
 * Looks at PNG files in three ways: through pngcheck, through a Python script whose raw RGB output
 * is turned into pixels, and by picking header fields straight from the bytes.
 */
#include "support/PngReaders.h"

#include "support/TempDir.h"

#include <fstream>

ProgramResult RunPngcheck(const std::string& png)
{
    return RunProgram(VELLUM_PNGCHECK, {"-q", png});
}

DecodedPng DecodeWithPython(const std::string& png)
{
    TempDir dir;
    const std::string rgb = dir.Path("decoded.rgb");
    DecodedPng decoded;
    const ProgramResult result = RunProgram(VELLUM_PYTHON, {VELLUM_DECODE_PNG, png, rgb});
    if (result.exitCode != 0) {
        decoded.error = "decode_png.py failed: " + result.err;
        return decoded;
    }
    std::ifstream in(rgb, std::ios::binary);
    in >> decoded.width >> decoded.height;
    in.get(); // the newline after the size
    std::vector<unsigned char> bytes(static_cast<std::size_t>(decoded.width) * decoded.height * 3);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A size that could not be parsed ends here too, as the stream stays failed. A 2 x 2 picture
    // needs 12 bytes.
    if (!in) {
        decoded.error = "decode_png.py wrote too few pixels";
        return decoded;
    }
    decoded.pixels.reserve(bytes.size() / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        // The bytes 12 34 56 (hex) become 0xFF123456, opaque.
        decoded.pixels.push_back(0xFF000000u | Pixel{bytes[i]} << 16 | Pixel{bytes[i + 1]} << 8 |
                                 Pixel{bytes[i + 2]});
    }
    return decoded;
}

PngHeader ReadPngHeader(const std::string& bytes)
{
    PngHeader header;
    // Eight signature bytes and a four-byte chunk length put the chunk type at 12 and its fields
    // at 16; the last one read is at 25, hence 26 bytes.
    if (bytes.size() < 26 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 ||
        bytes.compare(12, 4, "IHDR") != 0) {
        return header;
    }
    auto byte = [&](std::size_t at) {
        // Through unsigned char, since a plain char may be signed and make 0x80 negative.
        return static_cast<long long>(static_cast<unsigned char>(bytes[at]));
    };
    auto bigEndian = [&](std::size_t at) {
        return byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    };
    header.width = bigEndian(16);
    header.height = bigEndian(20);
    header.bitDepth = static_cast<int>(byte(24));
    header.colorType = static_cast<int>(byte(25));
    return header;
}
