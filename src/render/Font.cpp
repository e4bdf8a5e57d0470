#include "Font.h"

#include "FixedFace.h"

#include <climits>
#include <cstddef>
#include <cstdint>

namespace {

// A row mask holds 32 pixels. A cell wider than that (a height above 48) keeps its full advance,
// but only its left 32 columns are drawn; the face's right-hand gap column takes the first
// pixels lost, so glyphs stay whole up to a height of 59.
constexpr int kMaskBits = 32;

// A character the face lacks takes the space's blank cell: it keeps its advance, draws nothing.
int GlyphIndex(unsigned char c)
{
    const int index = FixedFaceIndex(c);
    return index >= 0 ? index : FixedFaceIndex(static_cast<unsigned char>(' '));
}

// Nearest-neighbour scaling samples each target pixel at its centre: the face comes out unchanged
// at its own size, and with each pixel repeated at whole multiples of it.
int NearestSource(int target, int targetSize, int sourceSize)
{
    return static_cast<int>((std::int64_t{2} * target + 1) * sourceSize /
                            (std::int64_t{2} * targetSize));
}

// The face's cell scaled to width x height.
std::unique_ptr<std::uint32_t[]> RasteriseFace(int width, int height)
{
    auto masks = std::make_unique<std::uint32_t[]>(static_cast<std::size_t>(kFixedFaceCharCount) *
                                                   static_cast<std::size_t>(height));
    const int drawnWidth = width < kMaskBits ? width : kMaskBits;
    for (int i = 0; i < kFixedFaceCharCount; ++i) {
        const std::uint8_t* source = FixedFaceRows(i);
        std::uint32_t* target = masks.get() + static_cast<std::size_t>(i) * height;
        for (int y = 0; y < height; ++y) {
            const unsigned row = source[NearestSource(y, height, kFixedFaceHeight)];
            for (int x = 0; x < drawnWidth; ++x) {
                if (row & (1u << NearestSource(x, width, kFixedFaceWidth))) {
                    target[y] |= std::uint32_t{1} << x;
                }
            }
        }
    }
    return masks;
}

} // namespace

CFont::CFont() = default;

CFont::~CFont() = default;

bool CFont::CreatePointFont(int pointSizeTenths, const std::string& /*faceName*/, int logPixelsY)
{
    // 64 bits so that an absurd size fails instead of overflowing.
    const std::int64_t height = std::int64_t{pointSizeTenths} * logPixelsY / 720;
    if (height < 1 || height > INT_MAX) {
        return false;
    }
    // The width keeps the face's proportions, rounded to the nearest pixel (6 x h / 9 never falls
    // on a half).
    const std::int64_t width =
        (2 * kFixedFaceWidth * height + kFixedFaceHeight) / (2 * kFixedFaceHeight);
    // Rasterised before any member changes, so a failed allocation leaves the font as it was.
    m_masks = RasteriseFace(static_cast<int>(width), static_cast<int>(height));
    m_charWidth = static_cast<int>(width);
    m_height = static_cast<int>(height);
    return true;
}

const CFont& CFont::Default()
{
    // 9 points at 72 pixels per inch is the face's own 9 pixels.
    static const std::unique_ptr<const CFont> font = [] {
        auto created = std::make_unique<CFont>();
        created->CreatePointFont(90, "", 72);
        return created;
    }();
    return *font;
}

const std::uint32_t* CFont::GetGlyphRows(unsigned char c) const
{
    // Before the font is created this is the null pointer to its zero rows.
    return m_masks.get() + static_cast<std::size_t>(GlyphIndex(c)) * m_height;
}
