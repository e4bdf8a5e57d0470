#include "render/ZoomSteps.h"

#include "map/MapGrid.h"
#include "render/CellHitTest.h"
#include "render/ViewModes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

int ModeNamed(const char* text)
{
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        if (std::strcmp(kViewModes[mode].menuText, text) == 0) {
            return mode;
        }
    }
    ADD_FAILURE() << "no mode " << text;
    return -1;
}

const std::vector<std::vector<const char*>> kFamilies = {
    {"1x1", "2x2", "4x4", "Square (Big)"},
    {"Hex A", "Hex (Big)"},
    {"Diamond", "Diamond (Big)"},
};

TEST(ZoomSteps, FamiliesStepInOrderAndStopAtTheEnds)
{
    for (const auto& family : kFamilies) {
        const int count = static_cast<int>(family.size());
        for (int i = 0; i < count; ++i) {
            const int mode = ModeNamed(family[i]);
            SCOPED_TRACE(family[i]);
            const std::optional<int> larger =
                i + 1 < count ? std::optional<int>(ModeNamed(family[i + 1])) : std::nullopt;
            const std::optional<int> smaller =
                i > 0 ? std::optional<int>(ModeNamed(family[i - 1])) : std::nullopt;
            EXPECT_EQ(ZoomStep(mode, 1), larger);
            EXPECT_EQ(ZoomStep(mode, -1), smaller);
            EXPECT_EQ(ZoomStep(mode, 0), std::nullopt);
            EXPECT_EQ(ZoomStep(mode, count - i), std::nullopt);
            EXPECT_EQ(ZoomStep(mode, -i - 1), std::nullopt);
        }
        EXPECT_EQ(ZoomStep(ModeNamed(family[0]), count - 1), ModeNamed(family[count - 1]));
    }
}

TEST(ZoomSteps, LabelledThreeByThreeAndOtherModesDoNotStep)
{
    for (const char* text : {"3x3 L", "3x3 D", "Diamond L", "Hex+# (Big)", "Diamond+# (Big)",
                             "Square+# (Big)", "None"}) {
        const int mode = ModeNamed(text);
        EXPECT_EQ(ZoomStep(mode, 1), std::nullopt) << text;
        EXPECT_EQ(ZoomStep(mode, -1), std::nullopt) << text;
    }
    EXPECT_EQ(ZoomStep(-1, 1), std::nullopt);
    EXPECT_EQ(ZoomStep(kViewModeCount, -1), std::nullopt);
}

struct AnchorCase
{
    const char *from, *to;
    int surfaceX, surfaceY, windowX, windowY;
    int scrollX, scrollY;
};

// Worked by hand from the modes' pitches, margins and odd-row shifts.
TEST(ZoomSteps, ScrollKeepsThePointUnderThePointer)
{
    CMapGrid grid;
    ASSERT_TRUE(grid.Allocate(20, 20));
    const AnchorCase cases[] = {
        // pixel (10, 7) is cell (10, 7), whose 2x2 block starts at (20, 14); its middle (21, 15)
        {"1x1", "2x2", 10, 7, 3, 4, 18, 11},
        // a quarter into the block of cell (10, 7): back to that cell's pixel
        {"2x2", "1x1", 21, 15, 3, 4, 7, 3},
        // 1.5 of 4 pixels into cell (1, 2) is 4.5 of 12 into its big square at (14, 26)
        {"4x4", "Square (Big)", 5, 9, 0, 0, 18, 30},
        {"Square (Big)", "4x4", 18, 30, 0, 0, 5, 9},
        // the centre of cell (2, 1), an odd row, to the centre of the same cell; not clamped
        {"Hex A", "Hex (Big)", 13, 3, 100, 50, -52, -36},
        // a quarter of a pitch right of and below the centre of big hexagon (1, 1)
        {"Hex (Big)", "Hex A", 36, 16, 0, 0, 9, 4},
        // the centre of cell (3, 4) of the diamonds
        {"Diamond", "Diamond (Big)", 21, 14, 10, 10, 32, 20},
    };
    for (const AnchorCase& c : cases) {
        const ScrollPosition scroll = ZoomScrollPosition(
            ModeNamed(c.from), ModeNamed(c.to), grid, c.surfaceX, c.surfaceY, c.windowX, c.windowY);
        EXPECT_EQ(scroll.x, c.scrollX) << c.from << " -> " << c.to;
        EXPECT_EQ(scroll.y, c.scrollY) << c.from << " -> " << c.to;
    }
}

// Over every pixel of a surface: the pixel the new mode puts under the pointer shows the cell the
// old mode showed there, for each step of each family, even where glyphs of different shapes do
// not scale into each other.
TEST(ZoomSteps, TheCellUnderThePointerStays)
{
    CMapGrid grid;
    ASSERT_TRUE(grid.Allocate(7, 6));
    for (const auto& family : kFamilies) {
        for (std::size_t i = 0; i + 1 < family.size(); ++i) {
            for (const auto& [from, to] :
                 {std::pair{family[i], family[i + 1]}, std::pair{family[i + 1], family[i]}}) {
                SCOPED_TRACE(std::string(from) + " -> " + to);
                const int oldMode = ModeNamed(from), newMode = ModeNamed(to);
                const SurfaceSize size = GetMapSurfaceSize(oldMode, &grid);
                for (int y = 0; y < size.height; ++y) {
                    for (int x = 0; x < size.width; ++x) {
                        const auto cell = CellDrawnAt(oldMode, grid, x, y);
                        if (!cell) {
                            continue;
                        }
                        const ScrollPosition scroll =
                            ZoomScrollPosition(oldMode, newMode, grid, x, y, 0, 0);
                        const auto after = CellDrawnAt(newMode, grid, scroll.x, scroll.y);
                        ASSERT_EQ(after, cell) << x << ", " << y;
                    }
                }
            }
        }
    }
}

} // namespace
