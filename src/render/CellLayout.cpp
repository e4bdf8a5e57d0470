#include "CellLayout.h"

#include "ViewModes.h"

namespace {

// The renderer's own description of the mode, seen as where its cells lie.
constexpr CellLayout LayoutOf(const ViewModeInfo& info)
{
    if (info.kind == ViewModeKind::Blocks) {
        const BlockLayout& b = info.blocks;
        // Block labels are centred across the cell.
        return {CellLayout::Blocks, b.size,     b.size,   b.margin, 0, 0, 0, 0, 0,
                info.labels,        b.size / 2, b.labelDy};
    }
    const GlyphLayout& g = info.glyphs;
    return {CellLayout::Glyphs, g.pitchX,  g.pitchY,   0,           g.shape, g.glyphSize,
            g.originX,          g.originY, g.oddShift, info.labels, 0,       g.labelDy};
}

struct ModeLayouts
{
    CellLayout layouts[kViewModeCount];

    constexpr ModeLayouts() : layouts{}
    {
        for (int mode = 0; mode < kViewModeCount; ++mode) {
            layouts[mode] = LayoutOf(kViewModes[mode]);
        }
    }
};

constexpr ModeLayouts kLayouts;

} // namespace

const CellLayout* FindCellLayout(int mode)
{
    return IsViewMode(mode) && kViewModes[mode].kind != ViewModeKind::Nothing
               ? &kLayouts.layouts[mode]
               : nullptr;
}
