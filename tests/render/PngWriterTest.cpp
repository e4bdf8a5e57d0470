// The PNG writer on surfaces made by hand: whatever the bands and threads, the file decodes to the
// surface's pixels, with a palette when the colours allow one.

#include "render/PngWriter.h"
#include "io/File.h"
#include "render/MemCanvas.h"
#include "render/PictureSource.h"
#include "support/PngReaders.h"
#include "support/StandInBackend.h"
#include "util/WorkerPool.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

std::string Write(const CMemCanvas& surface, const std::vector<Pixel>& colors, CWorkerPool& pool,
                  std::size_t bands)
{
    StandInRecord record;
    CFile file;
    file.OpenBackend(StandInBackend::Writing(record), "memory.png", CFile::modeWrite);
    WritePng(CSurfacePicture(surface), colors, pool, file, bands);
    file.Close();
    return record.bytes;
}

::testing::AssertionResult DecodesTo(const std::string& png, const CMemCanvas& surface)
{
    // Qt decodes the bytes, so the check does not depend on the writer's own idea of the format.
    QImage image;
    if (!image.loadFromData(reinterpret_cast<const uchar*>(png.data()),
                            static_cast<int>(png.size()), "png")) {
        return ::testing::AssertionFailure() << "Qt cannot read it";
    }
    // Palette and RGB images both become 32-bit pixels with 0xFF in the top byte, the form of the
    // colours Paint makes, so one comparison serves both.
    image = image.convertToFormat(QImage::Format_RGB32);
    if (image.width() != surface.GetWidth() || image.height() != surface.GetHeight()) {
        return ::testing::AssertionFailure() << "size " << image.width() << " x " << image.height();
    }
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const Pixel*>(image.constScanLine(y));
        const Pixel* expected = surface.GetPixels() + y * surface.GetStride();
        for (int x = 0; x < image.width(); ++x) {
            if (row[x] != expected[x]) {
                // Stops at the first difference; the values are printed in hex to show the
                // channels.
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is " << std::hex << row[x] << ", not "
                       << expected[x];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// A picture of `colors` distinct colours, with runs along the rows as in a map picture, and rows
// repeated: in pairs, with a change now and then inside a repeated stretch; in stretches of 1, 2,
// 3 ... rows; or all of one colour.
enum class Rows
{
    Pairs,
    Stretches,
    OneColour,
};

struct Picture
{
    CMemCanvas surface;
    std::vector<Pixel> colors;
};

// Gives the number of the colour for a pixel, before Paint wraps it to the colours available.
int CellOf(Rows rows, int x, int y)
{
    switch (rows) {
    case Rows::Pairs:
        // 11 is prime, so the extra 1 falls on rows and columns divisible by 11. Rows 4 and 5 are
        // therefore equal, while in the pair 10 and 11 row 11 gets it everywhere and row 10 only
        // at x = 0, 11, 22 and so on.
        return x / 3 + (y / 2) * 7 + (x * y % 11 == 0 ? 1 : 0);
    case Rows::Stretches: {
        int stretch = 0;
        // Counts the stretches that end before row y. For y = 4 it passes those of 1 and 2 rows
        // and stops at the one covering rows 3 to 5, so `stretch` is 2.
        for (int first = 0, length = 1; first + length <= y; first += length++) {
            ++stretch;
        }
        // Runs are 1 to 4 pixels wide, depending on the stretch. In stretch 2 they are 3 wide and
        // start from number 14.
        return x / (1 + stretch % 4) + stretch * 7;
    }
    case Rows::OneColour:
        break;
    }
    return 0;
}

void Paint(Picture& picture, int width, int height, int colors, Rows rows = Rows::Pairs)
{
    for (int i = 0; i < colors; ++i) {
        // The odd factor keeps the colours different in their low 24 bits. At i = 256 the product
        // 0x1030700 passes 24 bits, but the OR with 0xFF absorbs the excess and leaves 0xFF030700.
        picture.colors.push_back(0xFF000000u | static_cast<Pixel>(i) * 0x010307u);
    }
    picture.surface.Resize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture.surface.GetPixels()[y * picture.surface.GetStride() + x] =
                picture.colors[static_cast<std::size_t>(CellOf(rows, x, y) % colors)];
        }
    }
}

struct Case
{
    const char* name;
    int width, height, colors;
    Rows rows;
    // PNG colour type 3 is a palette and 2 is RGB. Palette depths are 1, 2, 4 or 8 bits, so five
    // colours take 4 bits, and 257 colours no longer fit and become RGB at 8 bits per channel.
    int bitDepth, colorType; // as written
};

const Case kCases[] = {
    {"OnePixel", 1, 1, 1, Rows::Pairs, 1, 3},
    {"TwoColours", 5, 3, 2, Rows::Pairs, 1, 3},
    {"FourColours", 9, 4, 4, Rows::Pairs, 2, 3},
    {"FiveColours", 17, 6, 5, Rows::Pairs, 4, 3},
    {"SeventeenColours", 33, 9, 17, Rows::Pairs, 8, 3},
    {"AllPaletteColours", 64, 40, 256, Rows::Pairs, 8, 3},
    {"MoreColoursThanAPalette", 64, 40, 257, Rows::Pairs, 8, 2},
    {"OneRowWiderThanAPiece", 40000, 1, 200, Rows::Pairs, 8, 3},
    {"RowsWiderThanAPiece", 40001, 3, 300, Rows::Pairs, 8, 2},
    {"OneColumn", 1, 500, 3, Rows::Pairs, 2, 3},
    {"OneColour", 50, 40, 1, Rows::OneColour, 1, 3},
    {"StretchesOfTwoColours", 37, 120, 2, Rows::Stretches, 1, 3},
    {"StretchesOfFourColours", 21, 120, 4, Rows::Stretches, 2, 3},
    {"StretchesOfSixteenColours", 45, 120, 16, Rows::Stretches, 4, 3},
    {"StretchesOfPaletteColours", 64, 120, 200, Rows::Stretches, 8, 3},
    {"StretchesOfRgb", 64, 120, 300, Rows::Stretches, 8, 2},
    {"StretchesOfWidePaletteRows", 40001, 10, 100, Rows::Stretches, 8, 3},
    {"StretchesOfWideRgbRows", 40001, 10, 300, Rows::Stretches, 8, 2},
};

class PngWriterCase : public ::testing::TestWithParam<Case>
{
};

TEST_P(PngWriterCase, DecodesToTheSurfaceWithAnyBandsAndThreads)
{
    const Case& c = GetParam();
    Picture picture;
    Paint(picture, c.width, c.height, c.colors, c.rows);
    CWorkerPool one(1), four(4);
    // One band on one thread is the plain case, used to check the header before the picture is cut
    // up.
    const std::string single = Write(picture.surface, picture.colors, one, 1);
    const PngHeader header = ReadPngHeader(single);
    EXPECT_EQ(header.width, c.width);
    EXPECT_EQ(header.height, c.height);
    EXPECT_EQ(header.bitDepth, c.bitDepth);
    EXPECT_EQ(header.colorType, c.colorType);
    EXPECT_TRUE(DecodesTo(single, picture.surface));

    // More bands than rows, than pieces, than pixels, cutting stretches of repeated rows
    // anywhere; and the count the writer picks.
    for (const std::size_t bands : {2u, 3u, 7u, 64u, 5000u, 0u}) {
        SCOPED_TRACE("bands " + std::to_string(bands));
        const std::string banded = Write(picture.surface, picture.colors, four, bands);
        // Different band counts may give different bytes, so against the surface only the decoded
        // pixels count.
        EXPECT_TRUE(DecodesTo(banded, picture.surface));
        // The bands are cut by their count alone, or by the picture's size, never by the
        // threads that deflate them.
        EXPECT_EQ(banded, Write(picture.surface, picture.colors, one, bands));
    }
}

INSTANTIATE_TEST_SUITE_P(Pictures, PngWriterCase, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& row) {
                             return std::string(row.param.name);
                         });

TEST(PngWriter, WithoutColoursWritesRgb)
{
    Picture picture;
    Paint(picture, 6, 4, 3);
    CWorkerPool pool(2);
    // An empty colour list means no palette, although these three colours would fit in one.
    const std::string png = Write(picture.surface, {}, pool, 0);
    EXPECT_EQ(ReadPngHeader(png).colorType, 2);
    EXPECT_TRUE(DecodesTo(png, picture.surface));
}

TEST(PngWriter, AColourMissingFromThePaletteIsRefused)
{
    Picture picture;
    Paint(picture, 6, 4, 3);
    // The last colour is still on the surface, for example at pixel (3, 0), where CellOf gives 1 +
    // 0 + 1 = 2. The writer must throw rather than give that pixel some other position.
    picture.colors.pop_back();
    CWorkerPool pool(2);
    StandInRecord record;
    CFile file;
    file.OpenBackend(StandInBackend::Writing(record), "memory.png", CFile::modeWrite);
    EXPECT_THROW(WritePng(CSurfacePicture(picture.surface), picture.colors, pool, file),
                 std::invalid_argument);
}

TEST(PngWriter, APictureWithoutPixelsIsRefused)
{
    // Never resized, so it has no pixels to write.
    CMemCanvas surface;
    CWorkerPool pool(1);
    StandInRecord record;
    CFile file;
    file.OpenBackend(StandInBackend::Writing(record), "memory.png", CFile::modeWrite);
    EXPECT_THROW(WritePng(CSurfacePicture(surface), {}, pool, file), std::invalid_argument);
    // Closed before the check, so that bytes still held by the file would show up in the record.
    // The refusal must come before even the PNG signature is written.
    file.Close();
    EXPECT_EQ(record.bytes, "");
}

} // namespace
