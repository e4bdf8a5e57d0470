// Loads arbitrary bytes as a palette file, checks every entry against the palette file rules,
// then renders a grid taken from the same bytes (its size from the second and third byte, its
// values from the bytes after them, 0..300) in the mode the first byte picks, and checks every
// pixel: only the background, the palette colours of the grid's values and the black label text
// may appear, and the block modes must paint exactly their documented pattern.

#include "FuzzSupport.h"

#include "map/MapGrid.h"
#include "render/Color.h"
#include "render/MapRenderer.h"
#include "render/MemCanvas.h"
#include "render/ViewModes.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// Up to 24 x 16 cells: every mode's pattern and odd-row shift, at a cost per input that keeps
// the executions many.
constexpr int kMaxColumns = 24;
constexpr int kMaxRows = 16;
constexpr Pixel kBackgroundPixel = 0xFF403640;
constexpr Pixel kTextPixel = 0xFF000000;

CScratchFile& PaletteFile()
{
    static CScratchFile file("palette");
    return file;
}

// Values 0..300, so that values above 255 meet their palette index modulo 256; the corners of
// the range come first whatever the input.
void FillGrid(CMapGrid& grid, const std::uint8_t* data, std::size_t size)
{
    const int columns = size > 1 ? data[1] % kMaxColumns + 1 : 7;
    const int rows = size > 2 ? data[2] % kMaxRows + 1 : 5;
    FUZZ_CHECK(grid.Allocate(columns, rows));
    static const std::uint32_t kCorners[] = {0, 255, 256, 300};
    for (int i = 0; i < columns * rows; ++i) {
        const std::size_t at = 3 + static_cast<std::size_t>(i);
        const std::uint32_t value =
            i < 4 ? kCorners[i]
                  : (at < size ? data[at] * 301u / 255 : static_cast<std::uint32_t>(i * 37 % 301));
        grid.GetCell(static_cast<unsigned>(i % columns), static_cast<unsigned>(i / columns)).value =
            value;
    }
}

// The main colour the palette file rules give entry i: the value of "colors/<i in hex>" read as
// 0xRRGGBB, black when missing.
COLORREF ExpectedMain(const std::vector<fuzzref::IniEntry>& entries, int i)
{
    const std::string text = fuzzref::IniFirstValue(entries, "colors/" + fuzzref::ToHex(i));
    const std::uint32_t rgb = fuzzref::HexRunValue(text);
    return ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
}

Pixel AsPixel(COLORREF colour)
{
    return 0xFF000000u | ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

struct BlockRule
{
    int size, margin;
    enum
    {
        Solid,
        Columns,
        Ring
    } pattern;
};

// The block modes' pixel patterns; false for the modes that draw glyphs or nothing.
bool BlockRuleOf(int mode, BlockRule& rule)
{
    switch (mode) {
    case 0:
    case 1:
    case 4:
        rule = {mode == 0 ? 1 : mode == 1 ? 2 : 4, 0, BlockRule::Solid};
        return true;
    case 2:
        rule = {3, 0, BlockRule::Columns};
        return true;
    case 3:
        rule = {3, 0, BlockRule::Ring};
        return true;
    case 12:
    case 13:
        rule = {12, 2, BlockRule::Solid};
        return true;
    default:
        return false;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    PaletteFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    PaletteFile().Overwrite(data, size);
    const int mode = size > 0 ? data[0] % kViewModeCount : 0;

    CMapRenderer renderer;
    FUZZ_CHECK(renderer.LoadColors(PaletteFile().Path()));

    const std::vector<fuzzref::IniEntry> entries =
        fuzzref::ParseIni(std::string(reinterpret_cast<const char*>(data), size));
    const CMapPalette& palette = renderer.GetPalette();
    for (int i = 0; i < CMapPalette::kSize; ++i) {
        const COLORREF main = ExpectedMain(entries, i);
        FUZZ_CHECK(palette.GetMain(i) == main);
        FUZZ_CHECK(palette.GetShade(i) == ((main >> 1) & 0x7F7F7F));
    }

    CMapGrid grid;
    FillGrid(grid, data, size);
    const int columns = grid.GetWidth(), rows = grid.GetHeight();
    renderer.AttachGrid(&grid);
    renderer.SetViewMode(mode);
    FUZZ_CHECK(renderer.GetViewMode() == mode);
    CMemCanvas surface;
    renderer.RenderMap(surface);

    const SurfaceSize expectedSize = renderer.GetMapSurfaceSize();
    FUZZ_CHECK(surface.GetWidth() == expectedSize.width &&
               surface.GetHeight() == expectedSize.height);
    BlockRule rule{};
    const bool blocks = BlockRuleOf(mode, rule);
    // A block mode's surface is its cells inside its frame, nothing more.
    FUZZ_CHECK(!blocks || (expectedSize.width == rule.size * columns + 2 * rule.margin &&
                           expectedSize.height == rule.size * rows + 2 * rule.margin));
    const int width = surface.GetWidth(), height = surface.GetHeight();
    FUZZ_CHECK(surface.HasPixels() == (width > 0 && height > 0));
    if (!surface.HasPixels()) {
        return 0;
    }

    const bool labels = mode == 9 || mode == 11 || mode == 13;
    std::unordered_set<Pixel> allowed{kBackgroundPixel};
    if (labels) {
        allowed.insert(kTextPixel);
    }
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < columns; ++x) {
            const int index = static_cast<int>(grid.GetCell(x, y).value & 0xFF);
            allowed.insert(AsPixel(palette.GetMain(index)));
            allowed.insert(AsPixel(palette.GetShade(index)));
        }
    }

    for (int py = 0; py < height; ++py) {
        const Pixel* row = surface.GetPixels() + py * surface.GetStride();
        for (int px = 0; px < width; ++px) {
            const Pixel pixel = row[px];
            FUZZ_CHECK(allowed.count(pixel) == 1);
            if (!blocks) {
                continue;
            }
            const int cx = px - rule.margin, cy = py - rule.margin;
            const bool inCells =
                cx >= 0 && cy >= 0 && cx < rule.size * columns && cy < rule.size * rows;
            if (!inCells) {
                // A label is centred on its cell and may run wider than it, into the side
                // frame, but never leaves its cell row.
                const bool besideCells = cy >= 0 && cy < rule.size * rows;
                FUZZ_CHECK(pixel == kBackgroundPixel ||
                           (labels && besideCells && pixel == kTextPixel));
                continue;
            }
            const int index =
                static_cast<int>(grid.GetCell(cx / rule.size, cy / rule.size).value & 0xFF);
            const int kx = cx % rule.size, ky = cy % rule.size;
            bool main = true;
            if (rule.pattern == BlockRule::Columns) {
                main = kx == 1;
            } else if (rule.pattern == BlockRule::Ring) {
                main = kx == 1 && ky == 1;
            }
            const Pixel want = AsPixel(main ? palette.GetMain(index) : palette.GetShade(index));
            FUZZ_CHECK(pixel == want || (labels && pixel == kTextPixel));
        }
    }
    return 0;
}
