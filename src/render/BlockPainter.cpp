#include "MapPainting.h"

#include "BlockGeometry.h"
#include "DrawContext.h"
#include "Font.h"
#include "PixelRows.h"
#include "ValueLabel.h"
#include "map/MapGrid.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Every pixel row of a cell row repeats one of at most two row patterns, so each pattern is
// composed once in a buffer that stays in the cache and then copied to its rows.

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

void PaintBlocks(const CBlockGeometry& geometry, const MapPaintJob& job,
                 const PictureTarget& target)
{
    const PixelRect& region = target.region;
    const int width = region.right - region.left;
    const int columns = job.grid->GetWidth(), rows = job.grid->GetHeight();
    const int size = geometry.GetSize(), margin = geometry.GetMargin();
    const Pixel background = job.pixels->background;
    auto outRow = [&](int y) { return target.pixels + (y - region.top) * target.stride; };
    auto fillRows = [&](int from, int to) {
        for (int y = std::max(from, region.top); y < std::min(to, region.bottom); ++y) {
            FillPixels(outRow(y), background, width, target.stream);
        }
    };
    if (rows == 0 || columns == 0) {
        fillRows(region.top, region.bottom);
        FinishStreaming();
        return;
    }
    fillRows(region.top, margin);
    fillRows(margin + size * rows, region.bottom);

    // A cell row's pixel rows repeat at most two patterns: the middle row of the bordered 3x3
    // block, and every other row. Each is composed for the region's columns: background beside
    // the cells, and the region's part of the whole cells that reach it.
    const CellSpan cellColumns =
        geometry.ColumnsReaching(region.left, region.right - 1, 0, columns);
    const int cellsLeft = std::max(region.left, margin);
    const int cellsRight = std::min(region.right, margin + size * columns);
    const BlockLayout::Pattern pattern = geometry.GetPattern();
    const bool ring = pattern == BlockLayout::Ring;
    const int wholeCells = cellColumns.IsEmpty() ? 0 : cellColumns.last - cellColumns.first + 1;
    std::vector<Pixel>& cellPixels = target.scratch->cells;
    std::vector<Pixel>& patterns = target.scratch->patterns;
    cellPixels.resize(static_cast<std::size_t>(wholeCells) * size);
    patterns.resize(2 * static_cast<std::size_t>(width));
    auto compose = [&](Pixel* row, const MapCell* cells, bool middle) {
        std::fill_n(row, std::clamp(margin - region.left, 0, width), background);
        std::fill(row + std::clamp(cellsRight - region.left, 0, width), row + width, background);
        if (wholeCells == 0 || cellsLeft >= cellsRight) {
            return;
        }
        const MapCell* first = cells + cellColumns.first;
        switch (pattern) {
        case BlockLayout::Solid:
            ComposeSolidRow(cellPixels.data(), first, wholeCells, size, job.pixels->main);
            break;
        case BlockLayout::Columns:
            ComposeTriples(cellPixels.data(), first, wholeCells, job.pixels->shade,
                           job.pixels->main);
            break;
        case BlockLayout::Ring:
            ComposeTriples(cellPixels.data(), first, wholeCells, job.pixels->shade,
                           middle ? job.pixels->main : job.pixels->shade);
            break;
        }
        const int skip = cellsLeft - geometry.Reference(cellColumns.first, 0).x;
        std::copy_n(cellPixels.data() + skip, cellsRight - cellsLeft,
                    row + (cellsLeft - region.left));
    };

    // With labels, a cell row's pixel rows are assembled in a band and the labels drawn into it: a
    // label never leaves its own cell row, and nothing drawn later covers it.
    std::vector<Pixel>& band = target.scratch->band;
    band.resize(job.labelFont ? static_cast<std::size_t>(width) * size : 0);
    CDC bandDC;
    if (job.labelFont) {
        bandDC.SetTarget(band.data(), width, size, width);
        bandDC.SelectObject(job.labelFont);
        bandDC.SetBkMode(TRANSPARENT);
        bandDC.SetTextAlign(TA_CENTER);
    }
    const int labelReach = job.labelFont ? ValueLabelHalfWidth(*job.labelFont) : 0;
    Pixel* edge = patterns.data();
    Pixel* middle = ring ? patterns.data() + width : edge;
    char text[8];
    const CellSpan cellRows = geometry.RowsReaching(region.top, region.bottom - 1, rows);
    for (int r = cellRows.first; r <= cellRows.last; ++r) {
        const MapCell* cells = job.grid->GetRow(r);
        const int top = geometry.Reference(0, r).y;
        compose(edge, cells, false);
        if (ring) {
            compose(middle, cells, true);
        }
        auto patternOf = [&](int k) { return ring && k == 1 ? middle : edge; };
        const int from = std::max(0, region.top - top), to = std::min(size, region.bottom - top);
        if (!job.labelFont) {
            for (int k = from; k < to; ++k) {
                CopyPixels(outRow(top + k), patternOf(k), width, target.stream);
            }
            continue;
        }
        for (int k = 0; k < size; ++k) {
            std::copy_n(patternOf(k), width, band.data() + static_cast<std::size_t>(k) * width);
        }
        const CellSpan labelled =
            geometry.LabelColumnsReaching(region.left, region.right - 1, labelReach, r, columns);
        for (int c = labelled.first; c <= labelled.last; ++c) {
            const int length = FormatValueLabel(cells[c].value, text);
            const PixelPoint label = geometry.LabelPoint(c, r);
            bandDC.TextOut(label.x - region.left, label.y - top, text, length);
        }
        for (int k = from; k < to; ++k) {
            CopyPixels(outRow(top + k), band.data() + static_cast<std::size_t>(k) * width, width,
                       target.stream);
        }
    }
    // Streamed stores are ordered per thread: each region orders its own.
    FinishStreaming();
}
