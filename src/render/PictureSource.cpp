/*
 * Supplies rows of a picture on demand, either painted by the renderer or copied from a finished
 * surface, as colours or as palette positions. Positions come about in two ways: a map picture has
 * the renderer paint with them directly when the palette allows it, and otherwise a wrapper draws
 * the colours into the caller's buffer and replaces them there. The pictures hold references to
 * what they draw from, which must outlive them.
 */
#include "PictureSource.h"

#include "ColorIndex.h"
#include "MapRenderer.h"
#include "MemCanvas.h"

#include <algorithm>
#include <cstring>

namespace {

// The renderer's scratch grows with the width it draws: pieces of rows this wide keep it small
// however wide the picture, at little cost per piece.
constexpr int kPieceWidth = 4096;

// The picture's pixels as their positions in a palette, looked up one by one.
class CLookedUpPositions : public CPictureSource
{
public:
    CLookedUpPositions(const CPictureSource& colours, const CColorIndex& palette)
        : m_colours(colours), m_palette(palette)
    {
    }

    int GetWidth() const override { return m_colours.GetWidth(); }
    int GetHeight() const override { return m_colours.GetHeight(); }
    int GetRowsDrawnTogether() const override { return m_colours.GetRowsDrawnTogether(); }
    void DrawRows(int top, int count, Pixel* out, std::ptrdiff_t stride,
                  PaintScratch& scratch) const override
    {
        // The colours go straight into the caller's buffer and are overwritten in place below, so
        // no second buffer is needed.
        m_colours.DrawRows(top, count, out, stride, scratch);
        const int width = GetWidth();
        for (int y = 0; y < count; ++y) {
            Pixel* row = out + y * stride;
            // Pictures hold long runs of one colour: the last look-up mostly answers the next.
            Pixel last = ~row[0], position = 0;
            for (int x = 0; x < width; ++x) {
                // last starts as the complement of the row's first pixel, so the first comparison
                // always differs and position is looked up before it is used.
                if (row[x] != last) {
                    last = row[x];
                    position = PositionPixel(m_palette.Find(last));
                }
                row[x] = position;
            }
        }
    }

private:
    const CPictureSource& m_colours;
    const CColorIndex& m_palette;
};

} // namespace

std::unique_ptr<CPictureSource> CPictureSource::InPositions(const CColorIndex& palette) const
{
    return std::make_unique<CLookedUpPositions>(*this, palette);
}

CMapPicture::CMapPicture(const CMapRenderer& renderer)
    : CMapPicture(renderer, renderer.GetPaintPixels())
{
}

CMapPicture::CMapPicture(const CMapRenderer& renderer, const PaintPixels& paint)
    : m_renderer(renderer), m_paint(paint)
{
    // The size and paint are fixed here, but DrawRows reads the renderer's mode and grid at each
    // call. Changing either while the picture is in use would make them disagree with the stored
    // size.
    const SurfaceSize size = renderer.GetMapSurfaceSize();
    m_width = size.width;
    m_height = size.height;
}

void CMapPicture::DrawRows(int top, int count, Pixel* out, std::ptrdiff_t stride,
                           PaintScratch& scratch) const
{
    // A picture 10000 pixels wide is drawn as columns 0 to 4096, 4096 to 8192 and 8192 to 10000,
    // the right edges excluded.
    for (int left = 0; left < m_width; left += kPieceWidth) {
        m_renderer.DrawRegion({left, top, std::min(m_width, left + kPieceWidth), top + count},
                              m_paint, out + left, stride, scratch);
    }
}

int CMapPicture::GetRowsDrawnTogether() const
{
    const CCellGeometry* geometry = m_renderer.GetGeometry();
    return geometry && geometry->GetMode().labels ? geometry->GetMode().surface.cellHeight : 1;
}

std::unique_ptr<CPictureSource> CMapPicture::InPositions(const CColorIndex& palette) const
{
    PaintPixels positions;
    if (!m_renderer.GetPositionPixels(palette, positions)) {
        // The qualified call picks the base version, which looks up each pixel; an unqualified one
        // would come back to this method without end.
        return CPictureSource::InPositions(palette);
    }
    // The new picture refers to the renderer and owns its positions, so it needs neither this
    // picture nor the palette afterwards.
    return std::make_unique<CMapPicture>(m_renderer, positions);
}

int CSurfacePicture::GetWidth() const
{
    return m_surface.GetWidth();
}

int CSurfacePicture::GetHeight() const
{
    return m_surface.GetHeight();
}

void CSurfacePicture::DrawRows(int top, int count, Pixel* out, std::ptrdiff_t stride,
                               PaintScratch&) const
{
    for (int y = 0; y < count; ++y) {
        // Copied row by row because the two strides may differ. Strides count pixels and memcpy
        // counts bytes, hence the sizeof. The surface must have pixels, and the rows asked for
        // must lie inside it.
        std::memcpy(out + y * stride, m_surface.GetPixels() + (top + y) * m_surface.GetStride(),
                    static_cast<std::size_t>(m_surface.GetWidth()) * sizeof(Pixel));
    }
}
