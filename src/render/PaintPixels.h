#pragma once

#include "Color.h"

// The pixels a picture is painted with, as its target takes them: each palette entry's main
// colour and shade, and the background. Colours for a surface that is shown; palette positions
// (PositionPixel) for a picture written with a palette.
struct PaintPixels
{
    Pixel main[256];
    Pixel shade[256];
    Pixel background;
};
