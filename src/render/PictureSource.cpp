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

// Draws the rows in pieces of at most kPieceWidth pixels, with the pixels given.
void DrawInPieces(const CMapRenderer& renderer, const PaintPixels& paint, int width, int top,
                  int count, Pixel* out, std::ptrdiff_t stride, PaintScratch& scratch)
{
    for (int left = 0; left < width; left += kPieceWidth) {
        renderer.DrawRegion({left, top, std::min(width, left + kPieceWidth), top + count}, paint,
                            out + left, stride, scratch);
    }
}

} // namespace

void CPictureSource::DrawPositions(int top, int count, const CColorIndex& palette, Pixel* out,
                                   std::ptrdiff_t stride, PaintScratch& scratch) const
{
    DrawRows(top, count, out, stride, scratch);
    const int width = GetWidth();
    for (int y = 0; y < count; ++y) {
        Pixel* row = out + y * stride;
        // Pictures hold long runs of one colour: the last look-up mostly answers the next.
        Pixel last = ~row[0], position = 0;
        for (int x = 0; x < width; ++x) {
            if (row[x] != last) {
                last = row[x];
                position = PositionPixel(palette.Find(last));
            }
            row[x] = position;
        }
    }
}

CMapPicture::CMapPicture(const CMapRenderer& renderer) : m_renderer(renderer)
{
    const SurfaceSize size = renderer.GetMapSurfaceSize();
    m_width = size.width;
    m_height = size.height;
}

void CMapPicture::DrawRows(int top, int count, Pixel* out, std::ptrdiff_t stride,
                           PaintScratch& scratch) const
{
    DrawInPieces(m_renderer, m_renderer.GetPaintPixels(), m_width, top, count, out, stride,
                 scratch);
}

void CMapPicture::DrawPositions(int top, int count, const CColorIndex& palette, Pixel* out,
                                std::ptrdiff_t stride, PaintScratch& scratch) const
{
    PaintPixels positions;
    if (m_renderer.GetPositionPixels(palette, positions)) {
        DrawInPieces(m_renderer, positions, m_width, top, count, out, stride, scratch);
    } else {
        CPictureSource::DrawPositions(top, count, palette, out, stride, scratch);
    }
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
        std::memcpy(out + y * stride, m_surface.GetPixels() + (top + y) * m_surface.GetStride(),
                    static_cast<std::size_t>(m_surface.GetWidth()) * sizeof(Pixel));
    }
}
