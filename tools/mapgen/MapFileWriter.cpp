/*
 * Builds a map file in memory as one byte string and leaves writing it to a separate call, so a
 * caller can shorten the bytes in between.
 */
#include "MapFileWriter.h"

#include <algorithm>
#include <fstream>

namespace {

void PutTag(std::string& out, const std::string& tag)
{
    std::string four = tag.substr(0, 4);
    four.resize(4, '\0');
    out += four;
}

// Works by shifting, so the machine's own byte order doesn't matter. Bytes above the count are
// dropped: 300 in one byte is stored as 44.
void PutLittleEndian(std::string& out, std::uint32_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

} // namespace

std::string EncodeMapFile(const MapFileHeader& header, const std::vector<std::uint32_t>& cells,
                          bool endTag)
{
    std::string out;
    const int cellBytes = std::clamp(header.bytesPerCell, 1, 4);
    // Seven header fields and the end tag, four bytes each, make the 32.
    out.reserve(32 + cells.size() * static_cast<std::size_t>(cellBytes));
    PutTag(out, header.magic);
    PutLittleEndian(out, header.format, 4);
    PutTag(out, header.headerTag);
    PutLittleEndian(out, static_cast<std::uint32_t>(header.width), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(header.height), 4);
    PutLittleEndian(out, static_cast<std::uint32_t>(header.bytesPerCell), 4);
    PutTag(out, header.dataTag);
    for (std::uint32_t value : cells) {
        PutLittleEndian(out, value, cellBytes);
    }
    if (endTag) {
        PutTag(out, "dat-");
    }
    return out;
}

bool WriteMapFile(const std::string& path, const std::string& bytes)
{
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a failure there also shows in the state returned.
    file.close();
    return static_cast<bool>(file);
}
