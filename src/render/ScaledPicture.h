#pragma once

#include "CellGeometry.h"
#include "Color.h"
#include "PaintScratch.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CDisplayScale;
class CMapRenderer;

// What scaling works in, kept by whoever draws many regions on one thread.
struct ScaleScratch
{
    PaintScratch paint;
    std::vector<Pixel> source;       // the picture's pixels a region is made from
    std::vector<std::uint32_t> sums; // per screen pixel and channel, while reducing
};

// The size of the renderer's picture shown at the scale.
SurfaceSize ScaledPictureSize(const CMapRenderer& renderer, const CDisplayScale& scale);

// Draws the pixels left <= x < right, top <= y < bottom of the renderer's picture shown at the
// scale into out, (left, top) first and stride pixels from one row to the next; beyond the scaled
// picture, background. Each pixel depends on its own square of the picture alone, so any region
// drawn alone holds the pixels the whole scaled picture has there. Several threads may draw at
// once, each with its own scratch.
void DrawScaledRegion(const CMapRenderer& renderer, const CDisplayScale& scale,
                      const PixelRect& region, Pixel* out, std::ptrdiff_t stride,
                      ScaleScratch& scratch);
