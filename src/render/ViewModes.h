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

// Zoom In and Zoom Out step through the modes of one family, smallest cells first. The labelled
// modes, the 3x3 modes, "Diamond L" and "None" belong to none.
enum class ZoomFamily
{
    None,
    Squares,
    Hexagons,
    Diamonds,
};

struct ZoomPlace
{
    ZoomFamily family;
    int step; // 0 for the smallest cells of the family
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
    ZoomPlace zoom;
};

namespace view_modes {

// The command of mode n is the n-th view-mode command.
constexpr ViewModeInfo Blocks(int id, const char* text, SurfaceFormula surface, BlockLayout layout,
                              bool labels, ZoomPlace zoom)
{
    return {
        id,  kFirstViewModeCommand + id, text, surface, ViewModeKind::Blocks, layout, {}, labels,
        zoom};
}

constexpr ViewModeInfo Glyphs(int id, const char* text, SurfaceFormula surface, GlyphLayout layout,
                              bool labels, ZoomPlace zoom)
{
    return {
        id,  kFirstViewModeCommand + id, text, surface, ViewModeKind::Glyphs, {}, layout, labels,
        zoom};
}

constexpr ViewModeInfo Nothing(int id, const char* text)
{
    return {id,    kFirstViewModeCommand + id, text, {0, 0, 0, 0}, ViewModeKind::Nothing, {}, {},
            false, {ZoomFamily::None, 0}};
}

constexpr auto Solid = BlockLayout::Solid;
constexpr auto Columns = BlockLayout::Columns;
constexpr auto Ring = BlockLayout::Ring;
constexpr bool Label = true;
constexpr bool Plain = false;
constexpr ZoomPlace Square(int step)
{
    return {ZoomFamily::Squares, step};
}
constexpr ZoomPlace Hex(int step)
{
    return {ZoomFamily::Hexagons, step};
}
constexpr ZoomPlace Rhomb(int step)
{
    return {ZoomFamily::Diamonds, step};
}
constexpr ZoomPlace NoZoom{ZoomFamily::None, 0};

// Surface: {per column, extra, per row, extra}. Blocks: {size, margin, pattern, label dy}.
// Glyphs: {shape, size, centre x and y of cell (0, 0), pitch x and y, odd-row shift, label dy}.
// Labels: whether the values are printed. Zoom: the family (squares, hexagons, diamonds as
// rhombs) and the step in it.
// clang-format off
inline constexpr ViewModeInfo kViewModes[kViewModeCount] = {
    Blocks( 0, "1x1",             { 1,  0,  1,  0}, { 1, 0, Solid,   0},          Plain, Square(0)),
    Blocks( 1, "2x2",             { 2,  0,  2,  0}, { 2, 0, Solid,   0},          Plain, Square(1)),
    Blocks( 2, "3x3 L",           { 3,  0,  3,  0}, { 3, 0, Columns, 0},          Plain, NoZoom),
    Blocks( 3, "3x3 D",           { 3,  0,  3,  0}, { 3, 0, Ring,    0},          Plain, NoZoom),
    Blocks( 4, "4x4",             { 4,  0,  4,  0}, { 4, 0, Solid,   0},          Plain, Square(2)),
    Glyphs( 5, "Hex A",           { 5,  5,  3,  5}, { 5,  5, 0, 0,  5, 3, 3,  0}, Plain, Hex(0)),
    Glyphs( 6, "Diamond L",       { 6,  6,  3,  5}, { 5,  5, 3, 2,  6, 3, 3,  0}, Plain, NoZoom),
    Glyphs( 7, "Diamond",         { 6,  6,  3,  5}, { 6,  6, 3, 2,  6, 3, 3,  0}, Plain, Rhomb(0)),
    Glyphs( 8, "Hex (Big)",       {16, 16,  8, 16}, {16,  8, 8, 6, 16, 8, 8,  0}, Plain, Hex(1)),
    Glyphs( 9, "Hex+# (Big)",     {16, 16,  8, 16}, {16,  8, 8, 6, 16, 8, 8, -3}, Label, NoZoom),
    Glyphs(10, "Diamond (Big)",   {12, 12,  6, 12}, {12, 12, 6, 6, 12, 6, 6,  0}, Plain, Rhomb(1)),
    Glyphs(11, "Diamond+# (Big)", {12, 12,  6, 12}, {12, 12, 6, 6, 12, 6, 6, -3}, Label, NoZoom),
    Blocks(12, "Square (Big)",    {12,  4, 12,  4}, {12, 2, Solid,   0},          Plain, Square(3)),
    Blocks(13, "Square+# (Big)",  {12,  4, 12,  4}, {12, 2, Solid,   3},          Label, NoZoom),
    Nothing(14, "None"),
};
// clang-format on

// What the menus, the commands and the families rely on.
constexpr bool EachModeSitsAtItsNumber()
{
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        if (kViewModes[mode].id != mode) {
            return false;
        }
    }
    return true;
}
static_assert(EachModeSitsAtItsNumber(), "mode n is entry n");
static_assert(kFirstViewModeCommand == 32771 && kViewModes[14].commandId == 32785,
              "the view-mode commands keep their numbers");

// Each family's steps run 0, 1, 2, ... with no gap, and each step of a family is one mode, whose
// cells grow with the step.
constexpr bool FamiliesStepWithoutGaps()
{
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        const ZoomPlace place = kViewModes[mode].zoom;
        if (place.family == ZoomFamily::None) {
            continue;
        }
        int below = 0, same = 0;
        for (int other = 0; other < kViewModeCount; ++other) {
            const ZoomPlace o = kViewModes[other].zoom;
            if (o.family != place.family) {
                continue;
            }
            below += o.step < place.step;
            same += o.step == place.step;
            if (o.step < place.step &&
                kViewModes[other].surface.cellWidth >= kViewModes[mode].surface.cellWidth) {
                return false;
            }
        }
        if (below != place.step || same != 1) {
            return false;
        }
    }
    return true;
}
static_assert(FamiliesStepWithoutGaps());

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
