#pragma once

#include "DrawContext.h"

#include <cstddef>

// An off-screen surface: a store of 32-bit pixels in the layout Qt paints without conversion
// (QImage::Format_RGB32) and the drawing context that draws into it. The map surface keeps the
// rendered map; the screen surface the composed window contents.
//
// The pixels of a new store are undefined; every user fills the surface before drawing. A store
// that cannot be allocated leaves the surface without pixels (its recorded size stays), on which
// drawing and copying change nothing.
class CMemCanvas
{
public:
    CMemCanvas() = default;
    virtual ~CMemCanvas();
    CMemCanvas(const CMemCanvas&) = delete;
    CMemCanvas& operator=(const CMemCanvas&) = delete;

    // Gives the surface the size of its owner's client area.
    void Init(int clientWidth, int clientHeight) { Resize(clientWidth, clientHeight); }
    // A store of the new size; nothing at all happens when the size is unchanged.
    void Resize(int width, int height);

    CDC* GetMemDC() { return &m_dc; }
    const CDC* GetMemDC() const { return &m_dc; }
    // Copies the whole surface to (0, 0) of dest.
    bool BlitTo(CDC* dest) const;

    // The size the last Resize asked for.
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    bool HasPixels() const { return m_pixels != nullptr; }
    Pixel* GetPixels() { return m_pixels; }
    const Pixel* GetPixels() const { return m_pixels; }
    std::ptrdiff_t GetStride() const { return m_width; } // pixels from one row to the next

protected:
    // Where the store comes from; null when it cannot be had.
    virtual Pixel* AllocateStore(std::size_t bytes);
    virtual void ReleaseStore(Pixel* pixels, std::size_t bytes);

private:
    void ReleasePixels();

    int m_width = 0;
    int m_height = 0;
    Pixel* m_pixels = nullptr;
    std::size_t m_capacity = 0; // bytes of the store, which may exceed what the size needs
    CDC m_dc;
};
