/*
 * Turns a grid's state into one line of display text.
 */
#include "MapSizeText.h"

#include "MapGrid.h"

#include <string>

CText GetMapSizeText(const CMapGrid& grid)
{
    if (!grid.HasCells()) {
        return CText(VELLUM_TEXT("MapSizeText", "No map loaded"));
    }
    // Untranslated, a grid 300 wide and 200 high gives "MapSize=300 x 200".
    return CText(VELLUM_TEXT("MapSizeText", "MapSize=%1 x %2"),
                 {CText::Verbatim(std::to_string(grid.GetWidth())),
                  CText::Verbatim(std::to_string(grid.GetHeight()))});
}
