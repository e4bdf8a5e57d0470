#include "PngScanlines.h"

#include "PictureSource.h"

#include <algorithm>
#include <cstring>

namespace {

enum : unsigned char
{
    kFilterNone = 0,
    kFilterUp = 2,
};

} // namespace

// Draws the rows it needs a batch at a time, together with the row above the first, which tells
// whether the first repeats. A batch that follows on from the last keeps that row rather than
// drawing it again, and no batch reaches past the rows the pieces to come lie in.
class CPngScanlines::CRowMaker : public CPieceSource::CMaker
{
public:
    explicit CRowMaker(const CPngScanlines& lines)
        : m_lines(lines), m_batchRows(lines.GetBatchRows()),
          m_rows(new Pixel[static_cast<std::size_t>(m_batchRows + 1) * lines.m_width])
    {
    }

    void ExpectUpTo(std::uint64_t endPiece) override
    {
        m_endRow = std::min(m_lines.m_height,
                            (endPiece + m_lines.m_piecesPerRow - 1) / m_lines.m_piecesPerRow);
    }

    bool MakePiece(std::uint64_t piece, unsigned char* out) override
    {
        const std::uint64_t y = piece / m_lines.m_piecesPerRow;
        const std::uint64_t column = piece % m_lines.m_piecesPerRow;
        const Pixel* row = Row(y);
        if (y != m_repeatRow) {
            m_repeatRow = y;
            m_repeats = y > 0 && std::memcmp(row, row - m_lines.m_width,
                                             m_lines.m_width * sizeof(Pixel)) == 0;
        }
        if (m_repeats) {
            // The filter byte, or a pixel's zero: the rest is zeros.
            *out = column == 0 ? kFilterUp : 0;
            return true;
        }
        if (column == 0) {
            *out++ = kFilterNone;
        }
        const std::uint64_t x0 = column * kPiecePixels;
        m_lines.MakeRawBytes(row, x0, std::min(m_lines.m_width, x0 + kPiecePixels), out);
        return false;
    }

private:
    // Row y of the picture, with the row above it just before it; drawn with their batch when
    // they are not both at hand.
    const Pixel* Row(std::uint64_t y)
    {
        const std::uint64_t above = y > 0 ? y - 1 : 0;
        if (above < m_first || y >= m_first + m_count) {
            const std::uint64_t width = m_lines.m_width;
            const std::uint64_t end =
                std::max(y + 1, std::min({m_endRow, m_lines.m_height, above + m_batchRows + 1}));
            std::uint64_t kept = 0;
            if (m_count > 0 && above == m_first + m_count - 1 && y > 0) {
                std::memcpy(m_rows.get(), m_rows.get() + (m_count - 1) * width,
                            width * sizeof(Pixel));
                kept = 1;
            }
            m_first = above;
            m_count = end - m_first;
            m_lines.m_rows.DrawRows(static_cast<int>(m_first + kept),
                                    static_cast<int>(m_count - kept), m_rows.get() + kept * width,
                                    static_cast<std::ptrdiff_t>(width), m_scratch);
        }
        return m_rows.get() + (y - m_first) * m_lines.m_width;
    }

    const CPngScanlines& m_lines;
    std::uint64_t m_batchRows;
    // Not cleared: every row is drawn before it is read, and its pages are first touched by the
    // thread that draws it.
    std::unique_ptr<Pixel[]> m_rows;
    PaintScratch m_scratch;
    std::uint64_t m_first = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_endRow = ~std::uint64_t{0}; // of the rows the pieces to come lie in
    std::uint64_t m_repeatRow = ~std::uint64_t{0};
    bool m_repeats = false;
};

CPngScanlines::CPngScanlines(const CPictureSource& picture, const std::vector<Pixel>& palette,
                             int bitDepth)
    : m_width(static_cast<std::uint64_t>(picture.GetWidth())),
      m_height(static_cast<std::uint64_t>(picture.GetHeight())),
      m_index(palette.empty() ? nullptr : std::make_unique<CColorIndex>(palette)),
      m_positions(m_index ? picture.InPositions(*m_index) : nullptr),
      m_rows(m_positions ? *m_positions : picture), m_bitsPerPixel(palette.empty() ? 24 : bitDepth),
      m_rowBytes((m_width * m_bitsPerPixel + 7) / 8),
      m_pieceBytes(kPiecePixels * m_bitsPerPixel / 8),
      m_piecesPerRow((m_width + kPiecePixels - 1) / kPiecePixels)
{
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

std::uint64_t CPngScanlines::GetBatchRows() const
{
    // 64 KB of rows: few enough to stay in a core's cache beside the encoder's window, and to
    // cost little to fault in (a fresh page costs a thread about as long as filtering and
    // compressing 1 KB of a picture) and give back, enough that each batch's set-up costs
    // little against its pixels. As many as the picture draws together while they take at most
    // a megabyte: drawing a labelled mode's rows one by one costs several times as much, but a
    // very wide picture's rows must stay few.
    constexpr std::uint64_t kBatchBytes = 64 * 1024;
    constexpr std::uint64_t kTogetherBytes = 1024 * 1024;
    const std::uint64_t rowBytes = std::max<std::uint64_t>(1, m_width * sizeof(Pixel));
    const auto together = static_cast<std::uint64_t>(m_rows.GetRowsDrawnTogether());
    return std::max<std::uint64_t>(
        {1, kBatchBytes / rowBytes, together * rowBytes <= kTogetherBytes ? together : 1});
}

std::unique_ptr<CPieceSource::CMaker> CPngScanlines::NewMaker() const
{
    return std::make_unique<CRowMaker>(*this);
}

std::size_t CPngScanlines::GetMakerBytes() const
{
    return static_cast<std::size_t>((GetBatchRows() + 1) * m_width * sizeof(Pixel));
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
    // The rows hold positions already: each is its pixel's low byte.
    if (m_bitsPerPixel == 8) {
        for (std::uint64_t x = x0; x < x1; ++x) {
            *out++ = static_cast<unsigned char>(row[x]);
        }
        return;
    }
    // Several positions to a byte, the leftmost pixel in the highest bits.
    const int perByte = 8 / m_bitsPerPixel;
    const unsigned mask = (1u << m_bitsPerPixel) - 1;
    for (std::uint64_t x = x0; x < x1; x += perByte) {
        unsigned byte = 0;
        for (int i = 0; i < perByte; ++i) {
            byte <<= m_bitsPerPixel;
            if (x + i < x1) {
                byte |= row[x + i] & mask;
            }
        }
        *out++ = static_cast<unsigned char>(byte);
    }
}
