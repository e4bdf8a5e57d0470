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

// Calls draw(left, right) for each piece of the rows in turn until one returns false.
template <typename DrawPiece> bool DrawInPieces(int width, DrawPiece draw)
{
    for (int left = 0; left < width; left += kPieceWidth) {
        if (!draw(left, std::min(width, left + kPieceWidth))) {
            return false;
        }
    }
    return true;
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
    DrawInPieces(m_width, [&](int left, int right) {
        m_renderer.DrawRegion({left, top, right, top + count}, out + left, stride, scratch);
        return true;
    });
}

void CMapPicture::DrawPositions(int top, int count, const CColorIndex& palette, Pixel* out,
                                std::ptrdiff_t stride, PaintScratch& scratch) const
{
    const bool drawn = DrawInPieces(m_width, [&](int left, int right) {
        return m_renderer.DrawPositions({left, top, right, top + count}, palette, out + left,
                                        stride, scratch);
    });
    if (!drawn) {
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
