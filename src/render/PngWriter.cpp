#include "PngWriter.h"

#include "BandDeflate.h"
#include "ColorIndex.h"
#include "PictureSource.h"
#include "PngScanlines.h"
#include "io/File.h"

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>

namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr unsigned char kColorTypeRgb = 2;
constexpr unsigned char kColorTypePalette = 3;
constexpr std::size_t kMaxChunkData = 0x7FFFFFFF;

void PutBigEndian(std::uint32_t value, unsigned char* out)
{
    out[0] = static_cast<unsigned char>(value >> 24);
    out[1] = static_cast<unsigned char>(value >> 16);
    out[2] = static_cast<unsigned char>(value >> 8);
    out[3] = static_cast<unsigned char>(value);
}

// One chunk: length, type, data, and the CRC of type and data, made from the data's own CRC.
void WriteChunk(CFile& file, const char* type, const unsigned char* data, std::size_t size,
                std::uint32_t dataCrc)
{
    unsigned char head[8];
    PutBigEndian(static_cast<std::uint32_t>(size), head);
    std::memcpy(head + 4, type, 4);
    const uLong typeCrc = crc32(0, head + 4, 4);
    unsigned char crc[4];
    PutBigEndian(
        static_cast<std::uint32_t>(crc32_combine64(typeCrc, dataCrc, static_cast<z_off64_t>(size))),
        crc);
    file.Write(head, sizeof head);
    if (size > 0) {
        file.Write(data, size); // IEND has no data, and maybe no pointer to it
    }
    file.Write(crc, sizeof crc);
}

void WriteChunk(CFile& file, const char* type, const unsigned char* data, std::size_t size)
{
    WriteChunk(file, type, data, size, static_cast<std::uint32_t>(crc32_z(0, data, size)));
}

// The fewest bits per palette position: at 1, 2 or 4 bits files of few colours come out 10 to
// 60 % smaller than at 8, in the same time.
int PaletteBitDepth(std::size_t colors)
{
    int depth = 1;
    while ((std::size_t{1} << depth) < colors) {
        depth *= 2;
    }
    return depth;
}

} // namespace

void WritePng(const CPictureSource& picture, const std::vector<Pixel>& colors, CWorkerPool& pool,
              CFile& file, std::size_t bandCount)
{
    if (picture.GetWidth() <= 0 || picture.GetHeight() <= 0) {
        throw std::invalid_argument("a PNG needs a picture with pixels");
    }
    const bool palette = !colors.empty() && colors.size() <= CColorIndex::kMaxColors;
    const int bitDepth = palette ? PaletteBitDepth(colors.size()) : 8;
    const CPngScanlines scanlines(picture, palette ? colors : std::vector<Pixel>(), bitDepth);

    file.Write(kSignature, sizeof kSignature);
    unsigned char header[13] = {};
    PutBigEndian(static_cast<std::uint32_t>(picture.GetWidth()), header);
    PutBigEndian(static_cast<std::uint32_t>(picture.GetHeight()), header + 4);
    header[8] = static_cast<unsigned char>(bitDepth);
    header[9] = palette ? kColorTypePalette : kColorTypeRgb;
    // Compression, filter method and interlacing are all 0: deflate, per-row filters, none.
    WriteChunk(file, "IHDR", header, sizeof header);
    if (palette) {
        std::vector<unsigned char> entries;
        for (const Pixel color : colors) {
            entries.push_back(static_cast<unsigned char>(color >> 16));
            entries.push_back(static_cast<unsigned char>(color >> 8));
            entries.push_back(static_cast<unsigned char>(color));
        }
        WriteChunk(file, "PLTE", entries.data(), entries.size());
    }
    DeflateInBands(scanlines, pool, bandCount, [&](const DeflatedPart& part) {
        if (part.size <= kMaxChunkData) {
            WriteChunk(file, "IDAT", part.data, part.size, part.crc);
            return;
        }
        // Only one band over a huge picture makes a part longer than a chunk may be.
        for (std::size_t done = 0; done < part.size; done += kMaxChunkData) {
            WriteChunk(file, "IDAT", part.data + done, std::min(kMaxChunkData, part.size - done));
        }
    });
    WriteChunk(file, "IEND", nullptr, 0);
}
