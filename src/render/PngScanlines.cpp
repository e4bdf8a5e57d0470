#include "PngScanlines.h"

#include "MemCanvas.h"
#include "util/WorkerPool.h"

#include <algorithm>
#include <cstring>

namespace {

enum : unsigned char
{
    kFilterNone = 0,
    kFilterUp = 2,
};

} // namespace

CPngScanlines::CPngScanlines(const CMemCanvas& surface, const std::vector<Pixel>& palette,
                             int bitDepth, CWorkerPool& pool)
    : m_pixels(surface.GetPixels()), m_stride(surface.GetStride()),
      m_width(static_cast<std::uint64_t>(surface.GetWidth())),
      m_height(static_cast<std::uint64_t>(surface.GetHeight())),
      m_index(palette.empty() ? nullptr : std::make_unique<CColorIndex>(palette)),
      m_bitsPerPixel(palette.empty() ? 24 : bitDepth),
      m_rowBytes((m_width * m_bitsPerPixel + 7) / 8),
      m_pieceBytes(kPiecePixels * m_bitsPerPixel / 8),
      m_piecesPerRow((m_width + kPiecePixels - 1) / kPiecePixels), m_repeats(m_height)
{
    FindRepeatedRows(pool);
}

void CPngScanlines::FindRepeatedRows(CWorkerPool& pool)
{
    if (m_height < 2) {
        return;
    }
    const std::uint64_t rows = m_height - 1; // every row but the first has one above
    const std::uint64_t groups = std::min<std::uint64_t>(rows, pool.GetThreadCount() * 8);
    const std::size_t rowBytes = static_cast<std::size_t>(m_width) * sizeof(Pixel);
    pool.Run(static_cast<std::size_t>(groups), [&](std::size_t group) {
        for (std::uint64_t y = 1 + rows * group / groups; y < 1 + rows * (group + 1) / groups;
             ++y) {
            const Pixel* row = m_pixels + static_cast<std::int64_t>(y) * m_stride;
            m_repeats[y] = std::memcmp(row, row - m_stride, rowBytes) == 0;
        }
    });
}

std::uint64_t CPngScanlines::GetOffset(std::uint64_t piece) const
{
    const std::uint64_t y = piece / m_piecesPerRow;
    const std::uint64_t column = piece % m_piecesPerRow;
    // Past the row's filter byte and the pieces before this one.
    return y * (1 + m_rowBytes) + (column > 0 ? 1 + column * m_pieceBytes : 0);
}

std::size_t CPngScanlines::GetMaxPieceSize() const
{
    return static_cast<std::size_t>(1 + std::min(m_pieceBytes, m_rowBytes));
}

void CPngScanlines::MakePiece(std::uint64_t piece, unsigned char* out) const
{
    const std::uint64_t y = piece / m_piecesPerRow;
    const std::uint64_t column = piece % m_piecesPerRow;
    const bool repeat = m_repeats[y] != 0;
    if (column == 0) {
        *out++ = repeat ? kFilterUp : kFilterNone;
    }
    const std::uint64_t x0 = column * kPiecePixels;
    const std::uint64_t x1 = std::min(m_width, x0 + kPiecePixels);
    if (repeat) {
        std::memset(out, 0, GetPieceSize(piece) - (column == 0 ? 1 : 0));
        return;
    }
    MakeRawBytes(m_pixels + static_cast<std::int64_t>(y) * m_stride, x0, x1, out);
}

void CPngScanlines::MakeRawBytes(const Pixel* row, std::uint64_t x0, std::uint64_t x1,
                                 unsigned char* out) const
{
    if (!m_index) {
        for (std::uint64_t x = x0; x < x1; ++x, out += 3) {
            const Pixel p = row[x];
            out[0] = static_cast<unsigned char>(p >> 16);
            out[1] = static_cast<unsigned char>(p >> 8);
            out[2] = static_cast<unsigned char>(p);
        }
        return;
    }
    // Maps hold long runs of one colour: the last look-up mostly answers the next.
    Pixel last = row[x0];
    unsigned char index = m_index->Find(last);
    auto indexOf = [&](Pixel p) {
        if (p != last) {
            last = p;
            index = m_index->Find(p);
        }
        return index;
    };
    if (m_bitsPerPixel == 8) {
        for (std::uint64_t x = x0; x < x1; ++x) {
            *out++ = indexOf(row[x]);
        }
        return;
    }
    // Several positions to a byte, the leftmost pixel in the highest bits.
    const int perByte = 8 / m_bitsPerPixel;
    for (std::uint64_t x = x0; x < x1; x += perByte) {
        unsigned byte = 0;
        for (int i = 0; i < perByte; ++i) {
            byte <<= m_bitsPerPixel;
            if (x + i < x1) {
                byte |= indexOf(row[x + i]);
            }
        }
        *out++ = static_cast<unsigned char>(byte);
    }
}
