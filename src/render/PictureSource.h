#pragma once

#include "Color.h"
#include "PaintPixels.h"
#include "PaintScratch.h"

#include <cstddef>
#include <memory>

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
    // How many rows the picture draws at little more than the cost of one: a caller that draws
    // many rows asks for at least this many at a time.
    virtual int GetRowsDrawnTogether() const { return 1; }
    // The same picture with each pixel the PositionPixel of its colour in palette, which holds
    // every colour of the picture; it draws from this one and the palette, which must outlive it.
    // This one draws the colours and looks each one up.
    virtual std::unique_ptr<CPictureSource> InPositions(const CColorIndex& palette) const;
};

// The renderer's picture of its map, as its mode, grid and palette make it: the palette as it
// was when the picture was made.
class CMapPicture : public CPictureSource
{
public:
    explicit CMapPicture(const CMapRenderer& renderer);
    // The picture painted with the pixels given.
    CMapPicture(const CMapRenderer& renderer, const PaintPixels& paint);

    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    void DrawRows(int top, int count, Pixel* out, std::ptrdiff_t stride,
                  PaintScratch& scratch) const override;
    // A labelled mode prints a cell row's labels whole, however few of its rows are drawn.
    int GetRowsDrawnTogether() const override;
    // Painted as positions from the start, with no look-up per pixel.
    std::unique_ptr<CPictureSource> InPositions(const CColorIndex& palette) const override;

private:
    const CMapRenderer& m_renderer;
    PaintPixels m_paint;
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
