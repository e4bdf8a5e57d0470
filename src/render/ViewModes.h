#pragma once

class CMapGrid;

// The fifteen ways a map can be drawn, one entry each: everything that tells one mode from
// another lives in kViewModes. Mode n is chosen by command kFirstViewModeCommand + n; the menus
// list the modes in this order with these texts.
constexpr int kViewModeCount = 15;
constexpr int kFirstViewModeCommand = 32771;
constexpr int kDefaultViewMode = 1; // "2x2", the mode of a new map window

// The map surface for a grid of W x H cells is
// (cellWidth * W + extraWidth) x (cellHeight * H + extraHeight) pixels.
struct SurfaceFormula
{
    int cellWidth, extraWidth;
    int cellHeight, extraHeight;
};

enum class ViewModeKind
{
    Blocks, // each cell a rectangle of pixels
    Glyphs, // each cell a glyph, odd rows shifted right
    Nothing,
};

// A cell of a block mode: a square of pixels inside a frame of background.
struct BlockLayout
{
    enum Pattern
    {
        Solid,   // every pixel main
        Columns, // shade, main, shade columns
        Ring,    // main centre in a shade border
    };
    int size;   // pixels per cell, across and down
    int margin; // background frame around the cells
    Pattern pattern;
    int labelDy; // label top below the top of the cell
};

// A cell of a glyph mode.
struct GlyphLayout
{
    int shape, glyphSize; // the glyph's pair
    int originX, originY; // centre of cell (0, 0)
    int pitchX, pitchY;
    int oddShift;
    int labelDy; // label top relative to the glyph centre
};

struct ViewModeInfo
{
    int id;
    int commandId;
    const char* menuText;
    SurfaceFormula surface;
    ViewModeKind kind;
    BlockLayout blocks; // read for the kind Blocks only
    GlyphLayout glyphs; // read for the kind Glyphs only
    bool labels;        // each cell's value printed over the picture
};

namespace view_modes {

constexpr ViewModeInfo Blocks(int id, int commandId, const char* text, SurfaceFormula surface,
                              BlockLayout layout, bool labels)
{
    return {id, commandId, text, surface, ViewModeKind::Blocks, layout, {}, labels};
}

constexpr ViewModeInfo Glyphs(int id, int commandId, const char* text, SurfaceFormula surface,
                              GlyphLayout layout, bool labels)
{
    return {id, commandId, text, surface, ViewModeKind::Glyphs, {}, layout, labels};
}

constexpr ViewModeInfo Nothing(int id, int commandId, const char* text)
{
    return {id, commandId, text, {0, 0, 0, 0}, ViewModeKind::Nothing, {}, {}, false};
}

constexpr auto Solid = BlockLayout::Solid;
constexpr auto Columns = BlockLayout::Columns;
constexpr auto Ring = BlockLayout::Ring;
constexpr bool Labels = true;
constexpr bool NoLabels = false;

// Surface: {per column, extra, per row, extra}. Blocks: {size, margin, pattern, label dy}.
// Glyphs: {shape, size, centre x and y of cell (0, 0), pitch x and y, odd-row shift, label dy}.
// clang-format off
inline constexpr ViewModeInfo kViewModes[kViewModeCount] = {
    Blocks( 0, 32771, "1x1",             { 1,  0,  1,  0}, { 1, 0, Solid,   0},                NoLabels),
    Blocks( 1, 32772, "2x2",             { 2,  0,  2,  0}, { 2, 0, Solid,   0},                NoLabels),
    Blocks( 2, 32773, "3x3 L",           { 3,  0,  3,  0}, { 3, 0, Columns, 0},                NoLabels),
    Blocks( 3, 32774, "3x3 D",           { 3,  0,  3,  0}, { 3, 0, Ring,    0},                NoLabels),
    Blocks( 4, 32775, "4x4",             { 4,  0,  4,  0}, { 4, 0, Solid,   0},                NoLabels),
    Glyphs( 5, 32776, "Hex A",           { 5,  5,  3,  5}, { 5,  5, 0, 0,  5, 3, 3,  0},      NoLabels),
    Glyphs( 6, 32777, "Diamond L",       { 6,  6,  3,  5}, { 5,  5, 3, 2,  6, 3, 3,  0},      NoLabels),
    Glyphs( 7, 32778, "Diamond",         { 6,  6,  3,  5}, { 6,  6, 3, 2,  6, 3, 3,  0},      NoLabels),
    Glyphs( 8, 32779, "Hex (Big)",       {16, 16,  8, 16}, {16,  8, 8, 6, 16, 8, 8,  0},      NoLabels),
    Glyphs( 9, 32780, "Hex+# (Big)",     {16, 16,  8, 16}, {16,  8, 8, 6, 16, 8, 8, -3},      Labels),
    Glyphs(10, 32781, "Diamond (Big)",   {12, 12,  6, 12}, {12, 12, 6, 6, 12, 6, 6,  0},      NoLabels),
    Glyphs(11, 32782, "Diamond+# (Big)", {12, 12,  6, 12}, {12, 12, 6, 6, 12, 6, 6, -3},      Labels),
    Blocks(12, 32783, "Square (Big)",    {12,  4, 12,  4}, {12, 2, Solid,   0},                NoLabels),
    Blocks(13, 32784, "Square+# (Big)",  {12,  4, 12,  4}, {12, 2, Solid,   3},                Labels),
    Nothing(14, 32785, "None"),
};
// clang-format on

} // namespace view_modes

using view_modes::kViewModes;

constexpr bool IsViewMode(int mode)
{
    return mode >= 0 && mode < kViewModeCount;
}

// The bordered 3x3 modes mix each cell's main colour with its shade; all others use main alone.
constexpr bool UsesShades(const ViewModeInfo& info)
{
    return info.kind == ViewModeKind::Blocks && info.blocks.pattern != BlockLayout::Solid;
}

struct SurfaceSize
{
    int width;
    int height;
};

// The map surface the mode needs for the grid: 0 x 0 without a grid or for a value that is no
// mode.
SurfaceSize GetMapSurfaceSize(int mode, const CMapGrid* grid);
