/*
 * Draws a region of the renderer's picture at the display scale in one of three ways: averaging
 * each d x d square into one pixel, repeating each pixel m x m times, or drawing straight into the
 * output. The first two have the renderer fill the scratch's source buffer and make the output
 * from that. Squares are counted from the picture's origin, not the region's, so neighbouring
 * regions agree where they meet.
 */
#include "ScaledPicture.h"

#include "DisplayScale.h"
#include "MapRenderer.h"
#include "util/FloorDivision.h"

#include <algorithm>

namespace {

// The picture's pixels drawn at a time while reducing: enough that each drawing's set-up costs
// little against its pixels, few enough to stay in the cache.
constexpr std::size_t kSourcePixels = 256 * 1024;

void FillBackground(Pixel* row, int count)
{
    std::fill_n(row, std::max(0, count), ToPixel(kBackgroundColor));
}

void DrawMagnified(const CMapRenderer& renderer, int m, const PixelRect& region, Pixel* out,
                   std::ptrdiff_t stride, ScaleScratch& scratch)
{
    // Rounds outward, so that picture pixels shown only in part are drawn too: with m = 3, screen
    // columns 4 to 9 need picture columns 1 to 3, and the first of these fills just screen columns
    // 4 and 5.
    const PixelRect source{FloorDiv(region.left, m), FloorDiv(region.top, m),
                           CeilDiv(region.right, m), CeilDiv(region.bottom, m)};
    const int sourceWidth = source.right - source.left;
    scratch.source.resize(static_cast<std::size_t>(sourceWidth) * (source.bottom - source.top));
    renderer.DrawRegion(source, scratch.source.data(), sourceWidth, scratch.paint);
    for (int y = region.top; y < region.bottom; ++y) {
        const Pixel* from = scratch.source.data() +
                            static_cast<std::size_t>(FloorDiv(y, m) - source.top) * sourceWidth;
        Pixel* to = out + (y - region.top) * stride;
        // Each picture pixel as m screen pixels; the first and last may be cut by the region.
        int x = region.left;
        while (x < region.right) {
            const int column = FloorDiv(x, m);
            const int end = std::min(region.right, (column + 1) * m);
            std::fill(to + (x - region.left), to + (end - region.left), from[column - source.left]);
            x = end;
        }
    }
}

void DrawReduced(const CMapRenderer& renderer, int d, const PixelRect& region, Pixel* out,
                 std::ptrdiff_t stride, ScaleScratch& scratch)
{
    const SurfaceSize picture = renderer.GetMapSurfaceSize();
    // Rounds up, so that leftover pixels still show: a picture 10 wide at d = 4 takes 3 screen
    // columns, the last made from 2 picture columns.
    const int shownRight = CeilDiv(picture.width, d), shownBottom = CeilDiv(picture.height, d);
    const int left = std::max(region.left, 0), right = std::min(region.right, shownRight);
    const int width = region.right - region.left;
    // Screen pixels per piece across, and rows per piece down, so that a piece's picture pixels
    // fit the budget.
    const int across =
        std::max(1, static_cast<int>(kSourcePixels / (static_cast<std::size_t>(d) * d)));
    // At d = 4, across is 262144 / 16 = 16384, and a region showing 1000 columns of the picture
    // gets 262144 / (16 * 1000) = 16 rows per piece. The inner max prevents a division by zero or
    // a negative width when the region lies beside the picture.
    const int down = std::max(
        1, static_cast<int>(kSourcePixels / (static_cast<std::size_t>(d) * d *
                                             std::max(1, std::min(across, right - left)))));
    for (int y = region.top; y < region.bottom; y += down) {
        const int rows = std::min(down, region.bottom - y);
        // Background goes in first, only where the averaging below writes nothing. For a region
        // wholly beside the picture that is the full width of each row, and the loop over x does
        // not run.
        for (int k = 0; k < rows; ++k) {
            Pixel* row = out + (y + k - region.top) * stride;
            if (y + k < 0 || y + k >= shownBottom || left >= right) {
                FillBackground(row, width);
                continue;
            }
            FillBackground(row, left - region.left);
            FillBackground(row + (right - region.left), region.right - right);
        }
        // A strip can straddle the picture's top or bottom edge; only the rows from first up to
        // last have picture pixels to average.
        const int first = std::max(y, 0), last = std::min(y + rows, shownBottom);
        if (first >= last) {
            continue;
        }
        // The picture's rows of these screen rows, the last square cut by the picture's edge.
        const int sourceTop = first * d, sourceBottom = std::min(picture.height, last * d);
        for (int x = left; x < right; x += across) {
            const int end = std::min(right, x + across);
            const int sourceLeft = x * d, sourceRight = std::min(picture.width, end * d);
            const int sourceWidth = sourceRight - sourceLeft;
            scratch.source.resize(static_cast<std::size_t>(sourceWidth) *
                                  (sourceBottom - sourceTop));
            renderer.DrawRegion({sourceLeft, sourceTop, sourceRight, sourceBottom},
                                scratch.source.data(), sourceWidth, scratch.paint);
            const int count = end - x;
            scratch.sums.resize(static_cast<std::size_t>(count) * 3);
            for (int sy = first; sy < last; ++sy) {
                // The sums still hold the previous screen row. Each can reach 255 * d * d, which
                // fits 32 bits up to a d of about 4000.
                std::fill(scratch.sums.begin(), scratch.sums.end(), 0u);
                const int top = sy * d - sourceTop;
                const int bottom = std::min(sy * d + d, sourceBottom) - sourceTop;
                for (int py = top; py < bottom; ++py) {
                    const Pixel* line =
                        scratch.source.data() + static_cast<std::size_t>(py) * sourceWidth;
                    for (int i = 0; i < count; ++i) {
                        std::uint32_t* sum = scratch.sums.data() + 3 * i;
                        // The last square may be narrower than d, and reading past sourceWidth
                        // would run into the next line of the buffer.
                        const int squareEnd = std::min(sourceWidth, (i + 1) * d);
                        for (int px = i * d; px < squareEnd; ++px) {
                            const Pixel p = line[px];
                            sum[0] += (p >> 16) & 0xFF;
                            sum[1] += (p >> 8) & 0xFF;
                            sum[2] += p & 0xFF;
                        }
                    }
                }
                Pixel* row = out + (sy - region.top) * stride + (x - region.left);
                for (int i = 0; i < count; ++i) {
                    // Divides by the pixels really summed, so that squares cut by the picture's
                    // edge do not come out darker. Adding n / 2 rounds to nearest: 2 columns by 4
                    // rows make n = 8, and a sum of 1020 gives (1020 + 4) / 8 = 128, not 127.
                    // Alpha is not averaged but set to opaque.
                    const int columns = std::min(d, sourceWidth - i * d);
                    const std::uint32_t n = static_cast<std::uint32_t>(columns * (bottom - top));
                    const std::uint32_t* sum = scratch.sums.data() + 3 * i;
                    row[i] = 0xFF000000u | ((sum[0] + n / 2) / n) << 16 |
                             ((sum[1] + n / 2) / n) << 8 | (sum[2] + n / 2) / n;
                }
            }
        }
    }
}

} // namespace

SurfaceSize ScaledPictureSize(const CMapRenderer& renderer, const CDisplayScale& scale)
{
    const SurfaceSize picture = renderer.GetMapSurfaceSize();
    return {scale.ToScreen(picture.width), scale.ToScreen(picture.height)};
}

void DrawScaledRegion(const CMapRenderer& renderer, const CDisplayScale& scale,
                      const PixelRect& region, Pixel* out, std::ptrdiff_t stride,
                      ScaleScratch& scratch)
{
    // The paths below rely on a region with positive width and height; an empty or reversed one
    // leaves out untouched.
    if (region.right <= region.left || region.bottom <= region.top) {
        return;
    }
    // Reduction is tested first, so it wins should a scale report both factors above 1.
    if (scale.GetReduce() > 1) {
        return DrawReduced(renderer, scale.GetReduce(), region, out, stride, scratch);
    }
    if (scale.GetMagnify() > 1) {
        return DrawMagnified(renderer, scale.GetMagnify(), region, out, stride, scratch);
    }
    renderer.DrawRegion(region, out, stride, scratch.paint);
}
