#pragma once

#include "BandDeflate.h"
#include "ColorIndex.h"

#include <cstdint>
#include <memory>
#include <vector>

class CPictureSource;

// The filtered scanlines of a picture as a PNG stores them before compression, made piece by piece
// from rows the picture draws on demand: each row is its filter byte and then its pixels, as 8-bit
// RGB or as palette positions of bitDepth bits. A row equal to the one above is filtered "up" (all
// zeros); every other row keeps its bytes ("none"): "sub" made most map pictures 15 to 130 %
// larger. Each maker draws a few rows at a time, so the picture never exists whole.
class CPngScanlines : public CPieceSource
{
public:
    // An empty palette gives RGB; otherwise it holds every colour of the picture, and bitDepth
    // (1, 2, 4 or 8) is wide enough for its positions.
    CPngScanlines(const CPictureSource& picture, const std::vector<Pixel>& palette, int bitDepth);

    std::uint64_t GetPieceCount() const override { return m_height * m_piecesPerRow; }
    std::uint64_t GetOffset(std::uint64_t piece) const override;
    std::size_t GetMaxPieceSize() const override;
    std::unique_ptr<CMaker> NewMaker() const override;
    std::size_t GetMakerBytes() const override;

private:
    class CRowMaker;

    // Pixels per piece: a few tens of kilobytes, in the cache while they are compressed; a
    // multiple of 8, so that every piece starts on a whole byte.
    static constexpr std::uint64_t kPiecePixels = 16384;

    // How many rows a maker draws at a time, beyond the row above them.
    std::uint64_t GetBatchRows() const;
    void MakeRawBytes(const Pixel* row, std::uint64_t x0, std::uint64_t x1,
                      unsigned char* out) const;

    std::uint64_t m_width;
    std::uint64_t m_height;
    std::unique_ptr<CColorIndex> m_index;        // null for RGB
    std::unique_ptr<CPictureSource> m_positions; // the picture as m_index's positions
    const CPictureSource& m_rows;                // what the rows are drawn from
    int m_bitsPerPixel;
    std::uint64_t m_rowBytes;
    std::uint64_t m_pieceBytes;
    std::uint64_t m_piecesPerRow;
};
