#pragma once

#include "Color.h"

#include <cstddef>

class CFont;

// Background modes and text alignment for TextOut. The alignment is a set of flags: TA_LEFT and
// TA_TOP are none of them (x and y are the top left corner); TA_CENTER puts x in the middle of
// the text. SRCCOPY is the one way BitBlt combines pixels: a plain copy.
enum BackgroundMode : int
{
    TRANSPARENT = 1,
    OPAQUE = 2
};
enum TextAlign : unsigned
{
    TA_LEFT = 0,
    TA_TOP = 0,
    TA_CENTER = 6
};
constexpr unsigned SRCCOPY = 0x00CC0020;

struct RECT
{
    int left, top, right, bottom;
};

// The drawing context of a surface: the small set of drawing operations the program applies to
// its surfaces, and the drawing state they use. The state belongs to the context, not to the
// pixels, so it survives when its surface exchanges its pixel store. Pixels off the surface are
// ignored, never written.
class CDC
{
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Where the drawing goes: width x height pixels, stride pixels from one row to the next.
    // With no pixels (null, or a zero size) every operation changes nothing.
    void SetTarget(Pixel* pixels, int width, int height, std::ptrdiff_t stride);

    COLORREF SetPixel(int x, int y, COLORREF colour)
    {
        if (static_cast<unsigned>(x) < static_cast<unsigned>(m_width) &&
            static_cast<unsigned>(y) < static_cast<unsigned>(m_height)) {
            m_pixels[y * m_stride + x] = ToPixel(colour);
        }
        return colour;
    }
    COLORREF GetPixel(int x, int y) const;

    // Fills x <= px < x + cx, y <= py < y + cy, clipped to the surface. The fill colour becomes
    // the background colour, which opaque text fills behind its characters.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF colour);
    void FillSolidRect(const RECT& rect, COLORREF colour);

    // Later text uses this font; returns the one selected before (none at first: the built-in
    // face is the default font).
    const CFont* SelectObject(const CFont* font);
    int SetBkMode(int mode);
    unsigned SetTextAlign(unsigned align);
    COLORREF GetBkColor() const { return m_bkColor; }
    int GetBkMode() const { return m_bkMode; }
    unsigned GetTextAlign() const { return m_textAlign; }

    // Draws the first count characters of text with the selected font and text colour, placed by
    // the alignment (TA_CENTER: x is the middle of the top edge) and background mode
    // (TRANSPARENT: only the strokes change).
    bool TextOut(int x, int y, const char* text, int count);

    // Copies the w x h block at (xs, ys) of source to (xd, yd); pixels whose source or destination
    // lies off its surface are not copied.
    bool BitBlt(int xd, int yd, int w, int h, const CDC* source, int xs, int ys, unsigned rop);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

private:
    void FillClipped(long long left, long long top, long long right, long long bottom, Pixel pixel);

    Pixel* m_pixels = nullptr;
    int m_width = 0;
    int m_height = 0;
    std::ptrdiff_t m_stride = 0;

    const CFont* m_font = nullptr;
    COLORREF m_textColor = 0x000000;
    COLORREF m_bkColor = 0xFFFFFF;
    int m_bkMode = OPAQUE;
    unsigned m_textAlign = TA_LEFT | TA_TOP;
};
