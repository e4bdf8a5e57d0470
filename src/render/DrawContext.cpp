#include "DrawContext.h"

#include "Font.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The pixels of one row of a text, all characters' bits side by side, bit k the pixel k columns
// right of the text's left edge; at most 64 pixels.
using TextRowBits = std::uint64_t;

// Sets the pixels whose bit is set to ink. Four pixels at a time where the row may be read and
// written up to 3 pixels past the text (room pixels on from line), each one at a time elsewhere.
inline void InkRow(Pixel* line, TextRowBits bits, int span, long long room, Pixel ink)
{
#if defined(__SSE2__)
    if (room >= ((span + 3) & ~3)) {
        const __m128i inkLanes = _mm_set1_epi32(static_cast<int>(ink));
        const __m128i lane = _mm_set_epi32(8, 4, 2, 1);
        for (int x = 0; x < span; x += 4) {
            // Lane k of the mask is all ones where bit x + k is set.
            const __m128i nibble = _mm_set1_epi32(static_cast<int>((bits >> x) & 15));
            const __m128i mask = _mm_cmpeq_epi32(_mm_and_si128(nibble, lane), lane);
            __m128i* at = reinterpret_cast<__m128i*>(line + x);
            const __m128i old = _mm_loadu_si128(at);
            _mm_storeu_si128(
                at, _mm_or_si128(_mm_and_si128(mask, inkLanes), _mm_andnot_si128(mask, old)));
        }
        return;
    }
#endif
    (void)span;
    (void)room;
    for (; bits != 0; bits &= bits - 1) {
        line[__builtin_ctzll(bits)] = ink;
    }
}

} // namespace

void CDC::SetTarget(Pixel* pixels, int width, int height, std::ptrdiff_t stride)
{
    const bool usable = pixels && width > 0 && height > 0;
    m_pixels = usable ? pixels : nullptr;
    m_width = usable ? width : 0;
    m_height = usable ? height : 0;
    m_stride = usable ? stride : 0;
}

COLORREF CDC::GetPixel(int x, int y) const
{
    if (static_cast<unsigned>(x) < static_cast<unsigned>(m_width) &&
        static_cast<unsigned>(y) < static_cast<unsigned>(m_height)) {
        return FromPixel(m_pixels[y * m_stride + x]);
    }
    return 0xFFFFFFFF; // no colour: every colour on a surface has its top byte clear
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF colour)
{
    m_bkColor = colour;
    // In 64 bits: x + cx may not fit in an int.
    FillClipped(x, y, static_cast<long long>(x) + cx, static_cast<long long>(y) + cy,
                ToPixel(colour));
}

void CDC::FillClipped(long long left, long long top, long long right, long long bottom, Pixel pixel)
{
    left = std::max<long long>(left, 0);
    top = std::max<long long>(top, 0);
    right = std::min<long long>(right, m_width);
    bottom = std::min<long long>(bottom, m_height);
    for (long long row = top; row < bottom && left < right; ++row) {
        Pixel* begin = m_pixels + row * m_stride + left;
        std::fill(begin, begin + (right - left), pixel);
    }
}

void CDC::FillSolidRect(const RECT& rect, COLORREF colour)
{
    FillSolidRect(rect.left, rect.top,
                  static_cast<int>(static_cast<long long>(rect.right) - rect.left),
                  static_cast<int>(static_cast<long long>(rect.bottom) - rect.top), colour);
}

const CFont* CDC::SelectObject(const CFont* font)
{
    const CFont* previous = m_font;
    m_font = font;
    return previous;
}

int CDC::SetBkMode(int mode)
{
    const int previous = m_bkMode;
    m_bkMode = mode;
    return previous;
}

unsigned CDC::SetTextAlign(unsigned align)
{
    const unsigned previous = m_textAlign;
    m_textAlign = align;
    return previous;
}

bool CDC::TextOut(int x, int y, const char* text, int count)
{
    const CFont& font = m_font && m_font->IsCreated() ? *m_font : CFont::Default();
    if (count <= 0) {
        return true;
    }
    const int charWidth = font.GetCharWidth();
    const int height = font.GetHeight();
    long long left = x;
    if ((m_textAlign & TA_CENTER) == TA_CENTER) {
        left -= static_cast<long long>(count) * charWidth / 2;
    }
    if (m_bkMode == OPAQUE) {
        FillClipped(left, y, left + static_cast<long long>(count) * charWidth,
                    static_cast<long long>(y) + height, ToPixel(m_bkColor));
    }
    const Pixel ink = ToPixel(m_textColor);
    const long long right = left + static_cast<long long>(count) * charWidth;
    const int firstRow = std::max(0, -y);
    const int lastRow = std::min(height, m_height - y); // exclusive
    if (firstRow >= lastRow) {
        return true;
    }
    const int span = count * charWidth;
    if (left >= 0 && right <= m_width && span <= 64) {
        // Wholly on the surface from side to side, as nearly every value label is (a band of
        // the map may cut one at its top or bottom): no clipping per pixel, a row at a time.
        const std::uint32_t* rows[64];
        for (int i = 0; i < count; ++i) {
            rows[i] = font.GetGlyphRows(static_cast<unsigned char>(text[i]));
        }
        Pixel* line = m_pixels + (static_cast<long long>(y) + firstRow) * m_stride + left;
        for (int row = firstRow; row < lastRow; ++row, line += m_stride) {
            TextRowBits bits = 0;
            for (int i = 0; i < count; ++i) {
                bits |= static_cast<TextRowBits>(rows[i][row]) << (i * charWidth);
            }
            InkRow(line, bits, span, m_width - left, ink);
        }
        return true;
    }
    for (int i = 0; i < count; ++i) {
        const long long cellLeft = left + static_cast<long long>(i) * charWidth;
        if (cellLeft >= m_width) {
            break;
        }
        if (cellLeft + charWidth <= 0) {
            continue;
        }
        const std::uint32_t* rows = font.GetGlyphRows(static_cast<unsigned char>(text[i]));
        for (int row = firstRow; row < lastRow; ++row) {
            Pixel* line = m_pixels + (y + row) * m_stride;
            for (std::uint32_t mask = rows[row]; mask != 0; mask &= mask - 1) {
                const long long px = cellLeft + __builtin_ctz(mask);
                if (px >= 0 && px < m_width) {
                    line[px] = ink;
                }
            }
        }
    }
    return true;
}

bool CDC::BitBlt(int xd, int yd, int w, int h, const CDC* source, int xs, int ys, unsigned rop)
{
    if (!source || rop != SRCCOPY) {
        return false;
    }
    // Trim the block to where both its source and its destination lie on their surfaces.
    long long dx = xd, dy = yd, sx = xs, sy = ys, cw = w, ch = h;
    auto trimLow = [](long long& a, long long& b, long long& size) {
        const long long cut = std::max({0LL, -a, -b});
        a += cut;
        b += cut;
        size -= cut;
    };
    trimLow(dx, sx, cw);
    trimLow(dy, sy, ch);
    cw = std::min({cw, m_width - dx, source->m_width - sx});
    ch = std::min({ch, m_height - dy, source->m_height - sy});
    if (cw <= 0 || ch <= 0) {
        return true;
    }
    for (long long row = 0; row < ch; ++row) {
        std::memmove(m_pixels + (dy + row) * m_stride + dx,
                     source->m_pixels + (sy + row) * source->m_stride + sx,
                     static_cast<std::size_t>(cw) * sizeof(Pixel));
    }
    return true;
}
