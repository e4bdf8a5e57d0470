#pragma once

class CMapGrid;

// The fifteen ways a map can be drawn. Mode n is chosen by command kFirstViewModeCommand + n;
// the menus list the modes in this order with these texts.
constexpr int kViewModeCount = 15;
constexpr int kFirstViewModeCommand = 32771;
constexpr int kDefaultViewMode = 1; // "2x2", the mode of a new map window

struct ViewModeInfo
{
    int commandId;
    const char* menuText;
    // The map surface for a grid of W x H cells is
    // (cellWidth * W + extraWidth) x (cellHeight * H + extraHeight) pixels.
    int cellWidth, extraWidth;
    int cellHeight, extraHeight;
};

constexpr ViewModeInfo kViewModes[kViewModeCount] = {
    {32771, "1x1", 1, 0, 1, 0},
    {32772, "2x2", 2, 0, 2, 0},
    {32773, "3x3 L", 3, 0, 3, 0},
    {32774, "3x3 D", 3, 0, 3, 0},
    {32775, "4x4", 4, 0, 4, 0},
    {32776, "Hex A", 5, 5, 3, 5},
    {32777, "Diamond L", 6, 6, 3, 5},
    {32778, "Diamond", 6, 6, 3, 5},
    {32779, "Hex (Big)", 16, 16, 8, 16},
    {32780, "Hex+# (Big)", 16, 16, 8, 16},
    {32781, "Diamond (Big)", 12, 12, 6, 12},
    {32782, "Diamond+# (Big)", 12, 12, 6, 12},
    {32783, "Square (Big)", 12, 4, 12, 4},
    {32784, "Square+# (Big)", 12, 4, 12, 4},
    {32785, "None", 0, 0, 0, 0},
};

constexpr bool IsViewMode(int mode)
{
    return mode >= 0 && mode < kViewModeCount;
}

struct SurfaceSize
{
    int width;
    int height;
};

// The map surface the mode needs for the grid: 0 x 0 without a grid or for a value that is no
// mode.
SurfaceSize GetMapSurfaceSize(int mode, const CMapGrid* grid);
