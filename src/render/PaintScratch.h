#pragma once

#include "Color.h"

#include <vector>

// The memory the painters work in, kept from one region to the next by whoever draws many regions
// on one thread: drawing a picture band by band then costs no allocation per band, which under a
// tight address-space limit, where each one becomes a call to the system, is most of the time.
struct PaintScratch
{
    std::vector<Pixel> band;     // rows assembled before they go out: labelled, or streamed
    std::vector<Pixel> patterns; // a block row's two patterns
    std::vector<Pixel> cells;    // whole cells of a pattern, or the colours of a row of glyphs
};
