#include "CellLayout.h"

#include "ViewModes.h"

namespace {

// Pitches are filled from the mode table below, which holds the surface sizes.
constexpr CellLayout Block(int margin, bool labels = false)
{
    return {CellLayout::Blocks, 0, 0, margin, 0, 0, 0, 0, 0, labels, 6, 3};
}

constexpr CellLayout Glyph(int shape, int size, int originX, int originY, int oddShift,
                           bool labels = false)
{
    return {CellLayout::Glyphs, 0, 0, 0, shape, size, originX, originY, oddShift, labels, 0, -3};
}

struct ModeLayouts
{
    CellLayout layouts[kViewModeCount - 1]; // "None" has none

    constexpr ModeLayouts()
        : layouts{
              Block(0),                     // 1x1
              Block(0),                     // 2x2
              Block(0),                     // 3x3 L
              Block(0),                     // 3x3 D
              Block(0),                     // 4x4
              Glyph(5, 5, 0, 0, 3),         // Hex A
              Glyph(5, 5, 3, 2, 3),         // Diamond L
              Glyph(6, 6, 3, 2, 3),         // Diamond
              Glyph(16, 8, 8, 6, 8),        // Hex (Big)
              Glyph(16, 8, 8, 6, 8, true),  // Hex+# (Big)
              Glyph(12, 12, 6, 6, 6),       // Diamond (Big)
              Glyph(12, 12, 6, 6, 6, true), // Diamond+# (Big)
              Block(2),                     // Square (Big)
              Block(2, true),               // Square+# (Big)
          }
    {
        for (int mode = 0; mode < kViewModeCount - 1; ++mode) {
            layouts[mode].pitchX = kViewModes[mode].cellWidth;
            layouts[mode].pitchY = kViewModes[mode].cellHeight;
        }
    }
};

constexpr ModeLayouts kLayouts;

} // namespace

const CellLayout* FindCellLayout(int mode)
{
    return mode >= 0 && mode < kViewModeCount - 1 ? &kLayouts.layouts[mode] : nullptr;
}
