#include "MapPainting.h"

#include "BandRuns.h"
#include "BlockGeometry.h"
#include "DrawContext.h"
#include "Font.h"
#include "MemCanvas.h"
#include "PixelRows.h"
#include "ValueLabel.h"
#include "map/MapGrid.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Every pixel row of a cell row repeats one of at most two row patterns, so each pattern is
// composed once in a buffer that stays in the cache and then copied to its rows. With labels, the
// cell row's pixel rows are assembled in a band first and the labels drawn into it: a label never
// leaves its own cell row, and nothing drawn later covers it.

namespace {

template <int Size>
void ComposeSolid(Pixel* row, const MapCell* cells, int count, const Pixel* main)
{
    for (int c = 0; c < count; ++c) {
        const Pixel m = main[cells[c].value & 0xFF];
        for (int k = 0; k < Size; ++k) {
            row[c * Size + k] = m;
        }
    }
}

void ComposeSolidRow(Pixel* row, const MapCell* cells, int count, int size, const Pixel* main)
{
    switch (size) {
    case 1:
        return ComposeSolid<1>(row, cells, count, main);
    case 2:
        return ComposeSolid<2>(row, cells, count, main);
    case 4:
        return ComposeSolid<4>(row, cells, count, main);
    case 12:
        return ComposeSolid<12>(row, cells, count, main);
    default:
        for (int c = 0; c < count; ++c) {
            std::fill_n(row + c * size, size, main[cells[c].value & 0xFF]);
        }
    }
}

// Three pixels per cell: outer, middle, outer.
void ComposeTriples(Pixel* row, const MapCell* cells, int count, const Pixel* outer,
                    const Pixel* middle)
{
    for (int c = 0; c < count; ++c) {
        const unsigned v = cells[c].value & 0xFF;
        row[3 * c] = outer[v];
        row[3 * c + 1] = middle[v];
        row[3 * c + 2] = outer[v];
    }
}

} // namespace

void PaintBlocks(const CBlockGeometry& geometry, const MapPaintJob& job)
{
    CMemCanvas& surface = *job.surface;
    const int width = surface.GetWidth(), height = surface.GetHeight();
    const int columns = job.grid->GetWidth(), rows = job.grid->GetHeight();
    const int size = geometry.GetSize(), margin = geometry.GetMargin();
    const Pixel background = ToPixel(kBackgroundColor);
    const bool stream = ShouldStream(static_cast<std::size_t>(width) * height * sizeof(Pixel));
    auto surfaceRow = [&](int y) { return surface.GetPixels() + y * surface.GetStride(); };
    if (rows == 0 || columns == 0) {
        for (int y = 0; y < height; ++y) {
            FillPixels(surfaceRow(y), background, width, stream);
        }
        FinishStreaming();
        return;
    }

    // A cell row's pixel rows repeat at most two patterns: the middle row of the bordered 3x3
    // block, and every other row. Each is composed whole, margins included.
    const BlockLayout::Pattern pattern = geometry.GetPattern();
    const bool ring = pattern == BlockLayout::Ring;
    auto compose = [&](Pixel* row, const MapCell* cells, bool middle) {
        std::fill_n(row, std::min(margin, width), background);
        std::fill(row + std::min(width, margin + size * columns), row + width, background);
        switch (pattern) {
        case BlockLayout::Solid:
            return ComposeSolidRow(row + margin, cells, columns, size, job.main);
        case BlockLayout::Columns:
            return ComposeTriples(row + margin, cells, columns, job.shade, job.main);
        case BlockLayout::Ring:
            return ComposeTriples(row + margin, cells, columns, job.shade,
                                  middle ? job.main : job.shade);
        }
    };
    // Streamed rows and labelled rows are assembled in the cache first; otherwise each pattern
    // goes straight into the first of its rows and the others are copied from there.
    const bool direct = !stream && !job.labelFont;

    // Each run of cell rows owns its pixel rows; the first also paints the top margin, the last
    // everything below the cells.
    const std::size_t patternPixels = direct ? 0 : 2 * static_cast<std::size_t>(width);
    const std::size_t bandPixels = job.labelFont ? static_cast<std::size_t>(width) * size : 0;
    PaintInRuns(
        job.pool, rows, (patternPixels + bandPixels) * sizeof(Pixel), [&](int first, int end) {
            std::vector<Pixel> patterns(patternPixels);
            std::vector<Pixel> band(bandPixels);
            CDC bandDC;
            if (job.labelFont) {
                bandDC.SetTarget(band.data(), width, size, width);
                bandDC.SelectObject(job.labelFont);
                bandDC.SetBkMode(TRANSPARENT);
                bandDC.SetTextAlign(TA_CENTER);
            }
            for (int y = 0; first == 0 && y < std::min(margin, height); ++y) {
                FillPixels(surfaceRow(y), background, width, stream);
            }
            for (int r = first; r < end; ++r) {
                const MapCell* cells = job.grid->GetRow(r);
                const int top = geometry.Reference(0, r).y;
                Pixel* edge = direct ? surfaceRow(top) : patterns.data();
                Pixel* middle = !ring    ? edge
                                : direct ? surfaceRow(top + 1)
                                         : patterns.data() + width;
                compose(edge, cells, false);
                if (ring) {
                    compose(middle, cells, true);
                }
                auto patternOf = [&](int k) { return ring && k == 1 ? middle : edge; };
                if (direct) {
                    for (int k = ring ? 2 : 1; k < size; ++k) {
                        std::memcpy(surfaceRow(top + k), patternOf(k), width * sizeof(Pixel));
                    }
                    continue;
                }
                if (!job.labelFont) {
                    for (int k = 0; k < size; ++k) {
                        CopyPixels(surfaceRow(top + k), patternOf(k), width, stream);
                    }
                    continue;
                }
                for (int k = 0; k < size; ++k) {
                    std::copy_n(patternOf(k), width,
                                band.data() + static_cast<std::size_t>(k) * width);
                }
                char text[8];
                for (int c = 0; c < columns; ++c) {
                    const int length = FormatValueLabel(cells[c].value, text);
                    const PixelPoint label = geometry.LabelPoint(c, r);
                    bandDC.TextOut(label.x, label.y - top, text, length);
                }
                for (int k = 0; k < size; ++k) {
                    CopyPixels(surfaceRow(top + k),
                               band.data() + static_cast<std::size_t>(k) * width, width, stream);
                }
            }
            for (int y = margin + rows * size; end == rows && y < height; ++y) {
                FillPixels(surfaceRow(y), background, width, stream);
            }
            // Streamed stores are ordered per thread: each run orders its own.
            FinishStreaming();
        });
}
