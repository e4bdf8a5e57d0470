#include "support/PngReaders.h"

#include "support/TempDir.h"

#include <cstdio>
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
    if (!in) {
        decoded.error = "decode_png.py wrote too few pixels";
        return decoded;
    }
    decoded.pixels.reserve(bytes.size() / 3);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        decoded.pixels.push_back(0xFF000000u | Pixel{bytes[i]} << 16 | Pixel{bytes[i + 1]} << 8 |
                                 Pixel{bytes[i + 2]});
    }
    return decoded;
}

PngSize ReadPngSize(const std::string& png)
{
    std::ifstream in(png, std::ios::binary);
    unsigned char head[24] = {};
    in.read(reinterpret_cast<char*>(head), sizeof head);
    PngSize size;
    if (!in || head[0] != 0x89 || head[1] != 'P' || head[12] != 'I' || head[15] != 'R') {
        return size;
    }
    auto bigEndian = [&](int at) {
        return static_cast<long long>(head[at]) << 24 | head[at + 1] << 16 | head[at + 2] << 8 |
               head[at + 3];
    };
    size.width = bigEndian(16);
    size.height = bigEndian(20);
    return size;
}
