#include "PictureSource.h"

#include "MapRenderer.h"
#include "MemCanvas.h"

#include <algorithm>
#include <cstring>

namespace {

// The renderer's scratch grows with the width it draws: pieces of rows this wide keep it small
// however wide the picture, at little cost per piece.
constexpr int kPieceWidth = 4096;

} // namespace

CMapPicture::CMapPicture(const CMapRenderer& renderer) : m_renderer(renderer)
{
    const SurfaceSize size = renderer.GetMapSurfaceSize();
    m_width = size.width;
    m_height = size.height;
}

void CMapPicture::DrawRows(int top, int count, Pixel* out, std::ptrdiff_t stride,
                           PaintScratch& scratch) const
{
    for (int left = 0; left < m_width; left += kPieceWidth) {
        const int right = std::min(m_width, left + kPieceWidth);
        m_renderer.DrawRegion({left, top, right, top + count}, out + left, stride, scratch);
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
