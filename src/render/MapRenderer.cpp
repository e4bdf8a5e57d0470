#include "MapRenderer.h"

#include "BandRuns.h"
#include "ColorIndex.h"
#include "MapPainting.h"
#include "MemCanvas.h"
#include "PaletteFile.h"
#include "PixelRows.h"

#include <algorithm>

namespace {

// Rows of the whole picture per band handed to a thread: enough to keep each band's set-up
// small against its pixels.
constexpr int kBandRows = 64;

} // namespace

CMapRenderer::CMapRenderer()
{
    // The labels' face is a small terminal font of 7 points: 9 pixels high.
    m_labelFont.CreatePointFont(70, "Terminal");
}

void CMapRenderer::SetViewMode(int mode)
{
    if (IsViewMode(mode)) {
        m_viewMode = mode;
    }
}

PaintPixels CMapRenderer::GetPaintPixels() const
{
    PaintPixels pixels;
    for (int i = 0; i < CMapPalette::kSize; ++i) {
        pixels.main[i] = ToPixel(m_palette.GetMain(i));
        pixels.shade[i] = ToPixel(m_palette.GetShade(i));
    }
    pixels.background = ToPixel(kBackgroundColor);
    return pixels;
}

bool CMapRenderer::GetPositionPixels(const CColorIndex& palette, PaintPixels& pixels) const
{
    // Labels are printed in the drawing context's black, the least pixel there is: it is drawn
    // as position 0 only when the palette holds it there, as a sorted one does.
    static_assert(PositionPixel(0) == ToPixel(0));
    const CCellGeometry* geometry = GetGeometry();
    if (geometry && geometry->GetMode().labels && palette.Lookup(ToPixel(0)) != 0) {
        return false;
    }
    // A colour the palette lacks is nowhere in the picture: any position will do.
    auto positionOf = [&](Pixel colour) {
        return PositionPixel(static_cast<std::uint8_t>(std::max(0, palette.Lookup(colour))));
    };
    pixels = GetPaintPixels();
    for (int i = 0; i < CMapPalette::kSize; ++i) {
        pixels.main[i] = positionOf(pixels.main[i]);
        pixels.shade[i] = positionOf(pixels.shade[i]);
    }
    pixels.background = positionOf(pixels.background);
    return true;
}

void CMapRenderer::Draw(const PixelRect& region, const PaintPixels& paint, Pixel* pixels,
                        std::ptrdiff_t stride, bool stream, PaintScratch& scratch) const
{
    const int width = region.right - region.left;
    if (width <= 0 || region.bottom <= region.top) {
        return;
    }
    // Glyphs reach past the picture's edges, where the picture has no pixels: there, and wherever
    // nothing draws, the region shows the background.
    const SurfaceSize size = GetMapSurfaceSize();
    const CCellGeometry* geometry = GetGeometry();
    const PixelRect inside{std::max(region.left, 0), std::max(region.top, 0),
                           std::min(region.right, size.width),
                           std::min(region.bottom, size.height)};
    const bool paints =
        m_grid && geometry && inside.left < inside.right && inside.top < inside.bottom;
    const Pixel background = paint.background;
    for (int y = region.top; y < region.bottom; ++y) {
        Pixel* row = pixels + (y - region.top) * stride;
        if (!paints || y < inside.top || y >= inside.bottom) {
            FillPixels(row, background, width, stream);
            continue;
        }
        FillPixels(row, background, inside.left - region.left, stream);
        FillPixels(row + (inside.right - region.left), background, region.right - inside.right,
                   stream);
    }
    FinishStreaming();
    if (!paints) {
        return;
    }
    MapPaintJob job;
    job.grid = m_grid;
    job.pixels = &paint;
    job.labelFont = geometry->GetMode().labels ? &m_labelFont : nullptr;
    Pixel* first = pixels + (inside.top - region.top) * stride + (inside.left - region.left);
    geometry->Paint(job, PictureTarget{inside, first, stride, stream, &scratch});
}

void CMapRenderer::DrawRegion(const PixelRect& region, Pixel* pixels, std::ptrdiff_t stride) const
{
    PaintScratch scratch;
    Draw(region, GetPaintPixels(), pixels, stride, false, scratch);
}

void CMapRenderer::DrawRegion(const PixelRect& region, Pixel* pixels, std::ptrdiff_t stride,
                              PaintScratch& scratch) const
{
    Draw(region, GetPaintPixels(), pixels, stride, false, scratch);
}

void CMapRenderer::DrawRegion(const PixelRect& region, const PaintPixels& paint, Pixel* pixels,
                              std::ptrdiff_t stride, PaintScratch& scratch) const
{
    Draw(region, paint, pixels, stride, false, scratch);
}

void CMapRenderer::RenderMap(CMemCanvas& surface) const
{
    const SurfaceSize size = GetMapSurfaceSize();
    surface.Resize(size.width, size.height);
    if (!surface.HasPixels()) {
        return;
    }
    const bool stream =
        ShouldStream(static_cast<std::size_t>(size.width) * size.height * sizeof(Pixel));
    const int bands = (size.height + kBandRows - 1) / kBandRows;
    // A run's scratch on a wide surface, where it counts, is at most about 16 rows: a labelled
    // block band of 12 rows with its two patterns and a row of cells, or a glyph band of 13 rows.
    const std::size_t scratchBytes = static_cast<std::size_t>(size.width) * sizeof(Pixel) * 16;
    const PaintPixels paint = GetPaintPixels();
    PaintInRuns(m_pool, bands, scratchBytes, [&](int first, int end) {
        const int top = first * kBandRows, bottom = std::min(size.height, end * kBandRows);
        PaintScratch scratch;
        Draw({0, top, size.width, bottom}, paint, surface.GetPixels() + top * surface.GetStride(),
             surface.GetStride(), stream, scratch);
    });
}

bool CMapRenderer::LoadColors(const std::string& path)
{
    return LoadPaletteFile(path, m_palette);
}

bool CMapRenderer::SaveColors(const std::string& path) const
{
    return SavePaletteFile(path, m_palette);
}
