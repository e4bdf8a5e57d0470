#include "MapPainting.h"

#include "CellGlyphs.h"
#include "DrawContext.h"
#include "Font.h"
#include "GlyphGeometry.h"
#include "PixelRows.h"
#include "ValueLabel.h"
#include "map/MapGrid.h"
#include "util/FloorDivision.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <vector>

// Neighbouring glyphs overlap, so a pixel may be drawn several times before it settles. A region
// is therefore painted in bands of rows small enough to stay in the cache: each band is cleared,
// every glyph row reaching into it drawn in order (later cells win, as they would on the whole
// picture), then every label reaching into it. A band is painted where it goes, unless the target
// is written around the cache: then it is painted in a buffer and only then copied out, once.

namespace {

// About half the second-level cache.
constexpr std::size_t kBandPixels = 64 * 1024;

struct Band
{
    Pixel* pixels;
    int top;
    int rows;
    int width;
    std::ptrdiff_t stride; // pixels from one row to the next
};

// Fills count pixels: 4-pixel stores, the last one overlapping the previous where count is not a
// multiple of 4. Glyph rows are short, so a general fill loop costs more than the pixels.
inline void FillRun(Pixel* p, int count, Pixel value)
{
#if defined(__SSE2__)
    if (count >= 4) {
        const __m128i v = _mm_set1_epi32(static_cast<int>(value));
        for (int i = 0; i + 4 <= count; i += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), v);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + count - 4), v);
        return;
    }
#endif
    for (int i = 0; i < count; ++i) {
        p[i] = value;
    }
}

// Draws the glyphs of consecutive cells of one row, pitchX apart, the first centred on
// (centreX, centreY) of the band, each in its colour.
void DrawGlyphRow(const Band& band, const CellGlyph& glyph, int centreX, int centreY, int pitchX,
                  const std::vector<Pixel>& colours)
{
    const int count = static_cast<int>(colours.size());
    for (int i = 0; i < glyph.rowCount; ++i) {
        const GlyphRun& run = glyph.runs[i];
        const int y = centreY + run.dy - band.top;
        if (y < 0 || y >= band.rows) {
            continue;
        }
        Pixel* line = band.pixels + y * band.stride;
        const int length = run.dxTo - run.dxFrom + 1;
        const int start = centreX + run.dxFrom; // of the first cell
        // The cells whose run lies wholly on the band are drawn without clipping.
        const int firstWhole = std::max(0, CeilDiv(-start, pitchX));
        const int lastWhole = std::min(count - 1, FloorDiv(band.width - length - start, pitchX));
        auto clipped = [&](int c) {
            const int from = std::max(start + pitchX * c, 0);
            const int to = std::min(start + pitchX * c + length, band.width);
            for (int x = from; x < to; ++x) {
                line[x] = colours[c];
            }
        };
        for (int c = 0; c < std::min(firstWhole, count); ++c) {
            clipped(c);
        }
        for (int c = firstWhole; c <= lastWhole; ++c) {
            FillRun(line + start + pitchX * c, length, colours[c]);
        }
        for (int c = std::max(lastWhole + 1, firstWhole); c < count; ++c) {
            if (start + pitchX * c >= band.width) {
                break;
            }
            clipped(c);
        }
    }
}

} // namespace

void PaintGlyphs(const CGlyphGeometry& geometry, const MapPaintJob& job,
                 const PictureTarget& target)
{
    const PixelRect& region = target.region;
    const int width = region.right - region.left, height = region.bottom - region.top;
    const int columns = job.grid->GetWidth(), rows = job.grid->GetHeight();
    const CellGlyph* glyph = geometry.GetGlyph();
    const Pixel background = job.pixels->background;

    // Labels hang 9 rows down from their point, so bands of fewer rows than a glyph would draw
    // most labels twice, clipped; without labels the smaller band that stays in cache wins.
    const int reach = job.labelFont && glyph ? glyph->rowCount : 1;
    const int bandRows = std::max(
        1, std::min(height, std::max(reach, static_cast<int>(kBandPixels /
                                                             static_cast<std::size_t>(width)))));
    const int labelReach = job.labelFont ? ValueLabelHalfWidth(*job.labelFont) : 0;

    std::vector<Pixel>& buffer = target.scratch->band;
    buffer.resize(target.stream ? static_cast<std::size_t>(bandRows) * width : 0);
    CDC bandDC;
    if (job.labelFont) {
        bandDC.SelectObject(job.labelFont);
        bandDC.SetBkMode(TRANSPARENT);
        bandDC.SetTextAlign(TA_CENTER);
    }
    std::vector<Pixel>& colours = target.scratch->cells;
    char text[8];
    for (int top = region.top; top < region.bottom; top += bandRows) {
        Pixel* out = target.pixels + (top - region.top) * target.stride;
        const Band band =
            target.stream
                ? Band{buffer.data(), top, std::min(bandRows, region.bottom - top), width, width}
                : Band{out, top, std::min(bandRows, region.bottom - top), width, target.stride};
        const int bottom = top + band.rows - 1;
        for (int k = 0; k < band.rows; ++k) {
            std::fill_n(band.pixels + k * band.stride, width, background);
        }
        if (glyph && columns > 0) {
            const CellSpan reaching = geometry.RowsReaching(top, bottom, rows);
            for (int r = reaching.first; r <= reaching.last; ++r) {
                const CellSpan across =
                    geometry.ColumnsReaching(region.left, region.right - 1, r, columns);
                if (across.IsEmpty()) {
                    continue;
                }
                const MapCell* cells = job.grid->GetRow(r);
                colours.resize(static_cast<std::size_t>(across.last - across.first + 1));
                for (int c = across.first; c <= across.last; ++c) {
                    colours[c - across.first] = job.pixels->main[cells[c].value & 0xFF];
                }
                const PixelPoint first = geometry.Reference(across.first, r);
                DrawGlyphRow(band, *glyph, first.x - region.left, first.y, geometry.GetPitchX(),
                             colours);
            }
        }
        if (job.labelFont && columns > 0) {
            bandDC.SetTarget(band.pixels, width, band.rows, band.stride);
            const CellSpan reaching =
                geometry.LabelRowsReaching(top, bottom, job.labelFont->GetHeight(), rows);
            for (int r = reaching.first; r <= reaching.last; ++r) {
                const MapCell* cells = job.grid->GetRow(r);
                const CellSpan across = geometry.LabelColumnsReaching(region.left, region.right - 1,
                                                                      labelReach, r, columns);
                for (int c = across.first; c <= across.last; ++c) {
                    const int length = FormatValueLabel(cells[c].value, text);
                    const PixelPoint label = geometry.LabelPoint(c, r);
                    bandDC.TextOut(label.x - region.left, label.y - top, text, length);
                }
            }
        }
        if (target.stream) {
            for (int k = 0; k < band.rows; ++k) {
                CopyPixels(out + k * target.stride, band.pixels + k * band.stride, width, true);
            }
        }
    }
    // Streamed stores are ordered per thread: each region orders its own.
    FinishStreaming();
}
