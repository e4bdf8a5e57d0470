/*
 * Draws on small in-memory surfaces through their device context and reads the pixels back, to pin
 * down colour layout, clipping, block copies and text. Most tests first fill the surface with one
 * paper colour and then collect the pixels that differ from it, so a stray write shows as well as
 * a missing one. The context belongs to its canvas and keeps its font, modes and colours between
 * calls, so what a test selects or fills first decides how later text looks.
 */
#include "render/DrawContext.h"
#include "render/Font.h"
#include "render/MemCanvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Three different bytes, so that swapped channels would show, and not black, so that text stands
// out.
constexpr COLORREF kPaper = 0x112233;

// The pixels of the canvas that differ from colour.
std::set<std::pair<int, int>> PixelsNot(const CMemCanvas& canvas, COLORREF colour)
{
    // A set of (x, y) pairs lets a test compare the exact shape drawn, whatever the order of the
    // scan.
    std::set<std::pair<int, int>> pixels;
    for (int y = 0; y < canvas.GetHeight(); ++y) {
        for (int x = 0; x < canvas.GetWidth(); ++x) {
            if (canvas.GetMemDC()->GetPixel(x, y) != colour) {
                pixels.insert({x, y});
            }
        }
    }
    return pixels;
}

} // namespace

TEST(Canvas, StoresEveryColourExactlyInQtsLayout)
{
    CMemCanvas canvas;
    canvas.Init(16, 16);
    std::mt19937 random(3);
    // i % 16 and i / 16 visit each of the 256 pixels once.
    for (int i = 0; i < 256; ++i) {
        const COLORREF colour = random() & 0xFFFFFF;
        canvas.GetMemDC()->SetPixel(i % 16, i / 16, colour);
        EXPECT_EQ(canvas.GetMemDC()->GetPixel(i % 16, i / 16), colour);
    }
    canvas.GetMemDC()->SetPixel(0, 0, 0x0000FF); // red
    // A COLORREF keeps red in its lowest byte, while a Pixel keeps it in bits 16 to 23 below an
    // opaque alpha of 0xFF.
    EXPECT_EQ(canvas.GetPixels()[0], 0xFFFF0000u);
}

// Whoever holds a surface read-only reads its pixels read-only.
TEST(Canvas, AReadOnlySurfaceGivesReadOnlyPixels)
{
    // Checked when compiling: the const overload must hand out a pointer to const, or a reader
    // could change the surface.
    static_assert(
        std::is_same_v<decltype(std::declval<const CMemCanvas&>().GetPixels()), const Pixel*>);
    static_assert(std::is_same_v<decltype(std::declval<CMemCanvas&>().GetPixels()), Pixel*>);
    CMemCanvas canvas;
    canvas.Init(2, 1);
    // Written through the raw pointer and read through the context, so ToPixel and GetPixel must
    // agree on the layout.
    canvas.GetPixels()[1] = ToPixel(kPaper);
    const CMemCanvas& reader = canvas;
    EXPECT_EQ(reader.GetPixels(), canvas.GetPixels());
    EXPECT_EQ(reader.GetMemDC()->GetPixel(1, 0), kPaper);
}

TEST(Canvas, ResizingToTheSameSizeKeepsThePixels)
{
    CMemCanvas canvas;
    canvas.Init(8, 4);
    canvas.GetMemDC()->FillSolidRect(0, 0, 8, 4, kPaper);
    // The address is kept to show that an equal size does not move the store, on top of the pixels
    // staying as they were.
    Pixel* store = canvas.GetPixels();
    canvas.Resize(8, 4);
    EXPECT_EQ(canvas.GetPixels(), store);
    EXPECT_TRUE(PixelsNot(canvas, kPaper).empty());

    canvas.Resize(5, 3);
    EXPECT_EQ(canvas.GetWidth(), 5);
    EXPECT_EQ(canvas.GetHeight(), 3);
    EXPECT_EQ(canvas.GetMemDC()->GetWidth(), 5);
}

TEST(Canvas, ASurfaceWithoutPixelsChangesNothing)
{
    // One side of zero is enough to leave no pixels, even when the other is 7.
    for (auto [width, height] : {std::pair{0, 0}, {0, 7}, {7, 0}}) {
        CMemCanvas empty;
        empty.Init(width, height);
        EXPECT_FALSE(empty.HasPixels());
        CDC* dc = empty.GetMemDC();
        ASSERT_NE(dc, nullptr);
        dc->SetPixel(0, 0, kPaper);
        dc->FillSolidRect(0, 0, 10, 10, kPaper);
        dc->TextOut(0, 0, "ab", 2);

        CMemCanvas target;
        target.Init(4, 4);
        target.GetMemDC()->FillSolidRect(0, 0, 4, 4, kPaper);
        // Having nothing to copy still counts as success, and the target keeps its paper.
        EXPECT_TRUE(empty.BlitTo(target.GetMemDC()));
        EXPECT_TRUE(PixelsNot(target, kPaper).empty());
    }
}

TEST(Canvas, DrawingOffTheSurfaceIsClipped)
{
    CMemCanvas canvas;
    canvas.Init(4, 3);
    CDC* dc = canvas.GetMemDC();
    dc->FillSolidRect(0, 0, 4, 3, kPaper);
    // The first four points lie just past one edge each: on a 4 x 3 surface, x 4 and y 3 are the
    // first outside.
    for (auto [x, y] : {std::pair{-2, 0}, {0, -1}, {4, 0}, {0, 3}, {-100000, 5}}) {
        dc->SetPixel(x, y, 0);
    }
    EXPECT_TRUE(PixelsNot(canvas, kPaper).empty());

    // The far edge is exclusive: -5 + 7 = 2, so columns 0 and 1 remain.
    dc->FillSolidRect(-5, 2, 7, 100, 0x000001);                // clipped to x 0..1, y 2
    // A RECT holds edges, not a width and height, so a bottom of 1 leaves row 0 only.
    dc->FillSolidRect(RECT{3, -4, 1000000, 1}, 0x000002);      // clipped to x 3, y 0
    // The right edge exceeds an int; a sum wrapped to 32 bits would come out as -17.
    dc->FillSolidRect(0x7FFFFFF0, 0, 0x7FFFFFFF, 3, 0x000003); // far off: nothing
    EXPECT_EQ(PixelsNot(canvas, kPaper), (std::set<std::pair<int, int>>{{0, 2}, {1, 2}, {3, 0}}));
    EXPECT_EQ(dc->GetPixel(3, 0), 0x000002u);
    EXPECT_EQ(dc->GetBkColor(), 0x000003u); // the last fill's colour, as the system leaves it
}

TEST(Canvas, ABlockCopyTakesOnlyWhatLiesOnBothSurfaces)
{
    CMemCanvas source;
    source.Init(4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // Each colour tells where it came from: 0x12 is row 1, column 2.
            source.GetMemDC()->SetPixel(x, y, static_cast<COLORREF>(0x10 * y + x));
        }
    }
    CMemCanvas dest;
    dest.Init(3, 3);
    CDC* dc = dest.GetMemDC();
    dc->FillSolidRect(0, 0, 3, 3, kPaper);
    // The block reaches one column and row past the source's far edges.
    dc->BitBlt(0, 0, 3, 3, source.GetMemDC(), 2, 2, SRCCOPY);
    // Destination (x, y) takes source (x + 2, y + 2), so column 2 and row 2 would need source
    // column and row 4, which do not exist.
    EXPECT_EQ(dc->GetPixel(0, 0), 0x22u);
    EXPECT_EQ(dc->GetPixel(1, 1), 0x33u);
    EXPECT_EQ(dc->GetPixel(2, 0), kPaper);
    EXPECT_EQ(dc->GetPixel(0, 2), kPaper);
    EXPECT_EQ(dc->GetPixel(2, 2), kPaper);

    // A source block that starts before the source: those pixels keep what they held.
    dc->FillSolidRect(0, 0, 3, 3, kPaper);
    // Here (x, y) takes source (x - 1, y - 1), so the source's first pixel lands on (1, 1).
    dc->BitBlt(0, 0, 3, 3, source.GetMemDC(), -1, -1, SRCCOPY);
    EXPECT_EQ(dc->GetPixel(0, 0), kPaper);
    EXPECT_EQ(dc->GetPixel(2, 0), kPaper);
    EXPECT_EQ(dc->GetPixel(0, 2), kPaper);
    EXPECT_EQ(dc->GetPixel(1, 1), 0x00u);
    EXPECT_EQ(dc->GetPixel(2, 1), 0x01u);
    EXPECT_EQ(dc->GetPixel(1, 2), 0x10u);

    // A destination that starts before the destination: only the part on it is written.
    dc->FillSolidRect(0, 0, 3, 3, kPaper);
    // The block covers columns -1 to 1, and (x, y) takes source (x + 1, y - 1): (1, 2) gets 0x12,
    // while column 2 lies outside the block.
    dc->BitBlt(-1, 1, 3, 3, source.GetMemDC(), 0, 0, SRCCOPY);
    EXPECT_EQ(dc->GetPixel(0, 1), 0x01u);
    EXPECT_EQ(dc->GetPixel(1, 2), 0x12u);
    EXPECT_EQ(dc->GetPixel(2, 1), kPaper);
    EXPECT_EQ(dc->GetPixel(0, 0), kPaper);

    // BlitTo copies the whole surface to the top left and nothing beyond it.
    CMemCanvas big;
    big.Init(6, 5);
    big.GetMemDC()->FillSolidRect(0, 0, 6, 5, kPaper);
    source.GetMemDC()->FillSolidRect(0, 0, 4, 4, 0x000080);
    source.BlitTo(big.GetMemDC());
    std::set<std::pair<int, int>> block;
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            block.insert({x, y});
        }
    }
    EXPECT_EQ(PixelsNot(big, kPaper), block);
}

TEST(Canvas, TextIsBlackCentredOnXWithItsTopOnY)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(70, "Terminal"));
    const int cw = font.GetCharWidth(), ch = font.GetHeight();

    CMemCanvas canvas;
    canvas.Init(40, 30);
    CDC* dc = canvas.GetMemDC();
    dc->FillSolidRect(0, 0, 40, 30, kPaper);
    dc->SelectObject(&font);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextAlign(TA_CENTER);
    // Two characters are 2 * cw wide, so centring on 20 puts them in columns 20 - cw to 20 + cw -
    // 1.
    dc->TextOut(20, 10, "88", 2);

    const auto inked = PixelsNot(canvas, kPaper);
    // Without any ink the loop below would check nothing and pass.
    ASSERT_FALSE(inked.empty());
    for (auto [x, y] : inked) {
        EXPECT_EQ(dc->GetPixel(x, y), 0x000000u);
        EXPECT_GE(x, 20 - cw);
        EXPECT_LT(x, 20 + cw);
        EXPECT_GE(y, 10);
        EXPECT_LT(y, 10 + ch);
    }
    // Only the strokes change: the cell is not filled.
    EXPECT_LT(inked.size(), static_cast<std::size_t>(2 * cw * ch));

    // The state belongs to the context and survives a new pixel store.
    canvas.Resize(80, 30);
    EXPECT_EQ(dc->GetBkMode(), TRANSPARENT);
    EXPECT_EQ(dc->GetTextAlign(), static_cast<unsigned>(TA_CENTER));
    // SelectObject returns the font it replaces, which shows that the font was still selected
    // after the resize.
    EXPECT_EQ(dc->SelectObject(nullptr), &font);
}

// However the surface's edges cut a text (or come close to its end), the pixels that lie on the
// surface are those the text gives on a larger surface, strokes and the pixels between them.
TEST(Canvas, TextKeepsItsStrokesWhereverTheSurfaceEndsNearIt)
{
    CFont font;
    ASSERT_TRUE(font.CreatePointFont(70, "Terminal"));
    const int cw = font.GetCharWidth(), ch = font.GetHeight();
    // The margin gives the text room on the large surface to go on past the small one's edges.
    constexpr int kWidth = 70, kHeight = 20, kMargin = 120;
    CMemCanvas small, large;
    small.Init(kWidth, kHeight);
    large.Init(kWidth + 2 * kMargin, kHeight + 2 * kMargin);
    for (CMemCanvas* canvas : {&small, &large}) {
        canvas->GetMemDC()->SelectObject(&font);
        canvas->GetMemDC()->SetBkMode(TRANSPARENT);
    }
    std::mt19937 random(11);
    std::vector<Pixel> paper(static_cast<std::size_t>(kWidth) * kHeight);
    const char text[] = "0123456789abcdef";
    for (int count : {1, 2, 5, 10, 11, 16}) {
        // At -ch the text ends just above the surface, at 1 - ch one row shows, and kHeight is the
        // first row below.
        for (int y : {-ch, 1 - ch, 0, 5, kHeight - ch, kHeight - 3, kHeight}) {
            // Runs from a text wholly off the left edge to one wholly off the right, a pixel at a
            // time, so every column gets to be the cut.
            for (int x = -count * cw - 1; x <= kWidth + 1; ++x) {
                // The same random paper under the small surface and where it lies on the large.
                for (Pixel& p : paper) {
                    // Fresh paper also wipes the last round's text from the compared area, and its
                    // random colours expose a pixel wrongly painted or left.
                    p = 0xFF000000u | (random() & 0xFFFFFF);
                }
                for (int row = 0; row < kHeight; ++row) {
                    // Copied row by row because the paper is packed while a surface's rows lie
                    // GetStride() pixels apart.
                    std::copy_n(paper.data() + row * kWidth, kWidth,
                                small.GetPixels() + row * small.GetStride());
                    std::copy_n(paper.data() + row * kWidth, kWidth,
                                large.GetPixels() + (row + kMargin) * large.GetStride() + kMargin);
                }
                small.GetMemDC()->TextOut(x, y, text, count);
                large.GetMemDC()->TextOut(x + kMargin, y + kMargin, text, count);
                for (int row = 0; row < kHeight; ++row) {
                    // Only the surface's own width is compared, not the rest of the stride. An
                    // assertion ends the test at the first differing row, as later positions would
                    // likely repeat the failure.
                    ASSERT_TRUE(std::equal(small.GetPixels() + row * small.GetStride(),
                                           small.GetPixels() + row * small.GetStride() + kWidth,
                                           large.GetPixels() + (row + kMargin) * large.GetStride() +
                                               kMargin))
                        << count << " characters at " << x << "," << y << ", row " << row;
                }
            }
        }
    }
}

TEST(Canvas, OpaqueLeftAlignedTextFillsItsCells)
{
    CMemCanvas canvas;
    canvas.Init(30, 20);
    CDC* dc = canvas.GetMemDC();
    dc->FillSolidRect(0, 0, 30, 20, kPaper);
    // An empty rectangle paints nothing but still sets the background colour.
    dc->FillSolidRect(0, 0, 0, 0, 0x00FF00); // the background colour for opaque text
    dc->TextOut(2, 3, " 1", 2);
    // No font was selected, so the default font's cell size gives the bounds.
    const CFont& font = CFont::Default();
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 30; ++x) {
            const bool inCells =
                x >= 2 && x < 2 + 2 * font.GetCharWidth() && y >= 3 && y < 3 + font.GetHeight();
            const COLORREF pixel = dc->GetPixel(x, y);
            if (inCells) {
                // Within the cells a pixel is either background or black stroke; paper left there
                // would mean a cell, the space's included, was not filled.
                EXPECT_TRUE(pixel == 0x00FF00 || pixel == 0) << x << "," << y;
            } else {
                EXPECT_EQ(pixel, kPaper) << x << "," << y;
            }
        }
    }
}
