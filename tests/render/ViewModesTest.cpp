#include "render/ViewModes.h"

#include "map/MapGrid.h"

#include <gtest/gtest.h>

#include <string>

TEST(ViewModes, TheTableListsTheModesInCommandOrder)
{
    const char* texts[] = {"1x1",           "2x2",
                           "3x3 L",         "3x3 D",
                           "4x4",           "Hex A",
                           "Diamond L",     "Diamond",
                           "Hex (Big)",     "Hex+# (Big)",
                           "Diamond (Big)", "Diamond+# (Big)",
                           "Square (Big)",  "Square+# (Big)",
                           "None"};
    for (int mode = 0; mode < kViewModeCount; ++mode) {
        EXPECT_EQ(kViewModes[mode].commandId, kFirstViewModeCommand + mode);
        EXPECT_EQ(std::string(kViewModes[mode].menuText), texts[mode]);
    }
    EXPECT_EQ(kViewModes[14].commandId, 32785);
    EXPECT_TRUE(IsViewMode(0) && IsViewMode(14));
    EXPECT_FALSE(IsViewMode(-1) || IsViewMode(15));
}

TEST(ViewModes, SurfaceSizesFollowTheGrid)
{
    struct Case
    {
        int width, height;
        int sizes[kViewModeCount][2];
    };
    const Case cases[] = {
        {3,
         2,
         {{3, 2},
          {6, 4},
          {9, 6},
          {9, 6},
          {12, 8},
          {20, 11},
          {24, 11},
          {24, 11},
          {64, 32},
          {64, 32},
          {48, 24},
          {48, 24},
          {40, 28},
          {40, 28},
          {0, 0}}},
        {10,
         4,
         {{10, 4},
          {20, 8},
          {30, 12},
          {30, 12},
          {40, 16},
          {55, 17},
          {66, 17},
          {66, 17},
          {176, 48},
          {176, 48},
          {132, 36},
          {132, 36},
          {124, 52},
          {124, 52},
          {0, 0}}},
        // A grid of no cells still has a frame of background in some modes.
        {0,
         0,
         {{0, 0},
          {0, 0},
          {0, 0},
          {0, 0},
          {0, 0},
          {5, 5},
          {6, 5},
          {6, 5},
          {16, 16},
          {16, 16},
          {12, 12},
          {12, 12},
          {4, 4},
          {4, 4},
          {0, 0}}},
        {1000000,
         1,
         {{1000000, 1},
          {2000000, 2},
          {3000000, 3},
          {3000000, 3},
          {4000000, 4},
          {5000005, 8},
          {6000006, 8},
          {6000006, 8},
          {16000016, 24},
          {16000016, 24},
          {12000012, 18},
          {12000012, 18},
          {12000004, 16},
          {12000004, 16},
          {0, 0}}},
    };
    for (const Case& c : cases) {
        CMapGrid grid;
        grid.Allocate(c.width, c.height);
        for (int mode = 0; mode < kViewModeCount; ++mode) {
            const SurfaceSize size = GetMapSurfaceSize(mode, &grid);
            EXPECT_EQ(size.width, c.sizes[mode][0])
                << c.width << "x" << c.height << " mode " << mode;
            EXPECT_EQ(size.height, c.sizes[mode][1])
                << c.width << "x" << c.height << " mode " << mode;
        }
    }
}

TEST(ViewModes, NoGridOrNoModeMeansNoSurface)
{
    CMapGrid grid;
    grid.Allocate(3, 2);
    for (int mode : {-1, 0, 8, 15}) {
        const SurfaceSize none = GetMapSurfaceSize(mode, nullptr);
        EXPECT_EQ(none.width, 0);
        EXPECT_EQ(none.height, 0);
    }
    for (int mode : {-1, 15, 1000}) {
        const SurfaceSize size = GetMapSurfaceSize(mode, &grid);
        EXPECT_EQ(size.width, 0);
        EXPECT_EQ(size.height, 0);
    }
}
