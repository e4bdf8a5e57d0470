#pragma once

#include "render/Color.h"
#include "support/RunProgram.h"

#include <string>
#include <vector>

// Readers of the program's PNG files that share no code with its writer.

// Debian's pngcheck on the file; exit code 0 when it finds no error.
ProgramResult RunPngcheck(const std::string& png);

// The picture as decoded by a Python script on zlib alone; error says why when it could not be.
struct DecodedPng
{
    int width = 0, height = 0;
    std::vector<Pixel> pixels; // row by row, in the surface's pixel format
    std::string error;
};
DecodedPng DecodeWithPython(const std::string& png);

// The fields of a PNG's header chunk, read from the file's bytes; all 0 when there is none.
struct PngHeader
{
    long long width = 0, height = 0;
    int bitDepth = 0, colorType = 0;
};
PngHeader ReadPngHeader(const std::string& bytes);
