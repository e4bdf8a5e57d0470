#pragma once

#include "Color.h"
#include "PaintScratch.h"

#include <cstddef>

class CColorIndex;
class CMapRenderer;
class CMemCanvas;

// A picture whose rows are drawn on demand, any band of them, on any thread, so that no copy of
// the whole picture need exist.
class CPictureSource
{
public:
    virtual ~CPictureSource() = default;

    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    // Rows top..top + count - 1, whole, into out, stride pixels from one row to the next; the
    // scratch is kept by the caller from one call to the next.
    virtual void DrawRows(int top, int count, Pixel* out, std::ptrdiff_t stride,
                          PaintScratch& scratch) const = 0;
    // The same rows with each pixel the PositionPixel of its colour in palette, which holds every
    // colour of the picture. This one draws the colours and looks each one up.
    virtual void DrawPositions(int top, int count, const CColorIndex& palette, Pixel* out,
                               std::ptrdiff_t stride, PaintScratch& scratch) const;
};

// The renderer's picture of its map, as its mode, palette and grid make it.
class CMapPicture : public CPictureSource
{
public:
    explicit CMapPicture(const CMapRenderer& renderer);

    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    void DrawRows(int top, int count, Pixel* out, std::ptrdiff_t stride,
                  PaintScratch& scratch) const override;
    // Painted as positions from the start, with no look-up per pixel.
    void DrawPositions(int top, int count, const CColorIndex& palette, Pixel* out,
                       std::ptrdiff_t stride, PaintScratch& scratch) const override;

private:
    const CMapRenderer& m_renderer;
    int m_width;
    int m_height;
};

// A picture already drawn into a surface with pixels.
class CSurfacePicture : public CPictureSource
{
public:
    explicit CSurfacePicture(const CMemCanvas& surface) : m_surface(surface) {}

    int GetWidth() const override;
    int GetHeight() const override;
    void DrawRows(int top, int count, Pixel* out, std::ptrdiff_t stride,
                  PaintScratch& scratch) const override;

private:
    const CMemCanvas& m_surface;
};
