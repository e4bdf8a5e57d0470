#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Encodes map files for the generator, the tests and the benchmarks. The program itself only ever
// reads maps; this writer lives beside it on purpose, outside the core library.
struct MapFileHeader
{
    std::string magic = "Map#";
    std::uint32_t format = 256;
    std::string headerTag = "hdr1";
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t bytesPerCell = 1;
    std::string dataTag = "data";
};

// The whole file: header, cells (each in bytesPerCell bytes, clamped to 1..4, little-endian)
// and, when endTag is set, the "dat-" end tag.
std::string EncodeMapFile(const MapFileHeader& header, const std::vector<std::uint32_t>& cells,
                          bool endTag = true);

// Writes bytes to path; false when the file cannot be written.
bool WriteMapFile(const std::string& path, const std::string& bytes);
