// Every mode's export, read back by Qt, by a decoder of its own and by pngcheck, against the
// surface the renderer draws for the same map and palette.

#include "MapFileWriter.h"
#include "map/MapGrid.h"
#include "render/MapRenderer.h"
#include "render/MemCanvas.h"
#include "render/PaletteFile.h"
#include "render/PictureColors.h"
#include "support/CaseName.h"
#include "support/PngReaders.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <QImage>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// libpng, through which Qt reads PNG files, refuses sides over a million pixels.
constexpr long long kQtLargestSide = 1000000;

struct MapCase
{
    const char* name;
    int width, height;
    std::uint32_t valueStep; // cell i holds i * valueStep, some beyond the palette
    bool distinctPalette;    // 256 different colours: most modes then have too many for a palette
    std::vector<int> modes;
};

const std::vector<int> kEveryMode = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};

const MapCase kCases[] = {
    {"DefaultPalette", 21, 13, 37, false, kEveryMode},
    {"DistinctPalette", 21, 13, 37, true, kEveryMode},
    {"OneCell", 1, 1, 1, false, kEveryMode},
    {"OneCellDistinct", 1, 1, 1, true, kEveryMode},
    // 2,000,000 x 2 with a palette, 3,000,000 x 3 in RGB.
    {"MillionWide", 1000000, 1, 1, false, {1}},
    {"MillionWideDistinct", 1000000, 1, 1, true, {2}},
};

std::string WriteMap(const TempDir& dir, const MapCase& c)
{
    MapFileHeader header;
    header.width = c.width;
    header.height = c.height;
    header.bytesPerCell = 2;
    std::vector<std::uint32_t> cells(static_cast<std::size_t>(c.width) * c.height);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = static_cast<std::uint32_t>(i * c.valueStep) & 0xFFFF;
    }
    const std::string path = dir.Path("map.map");
    EXPECT_TRUE(WriteMapFile(path, EncodeMapFile(header, cells)));
    return path;
}

std::string WriteDistinctPalette(const TempDir& dir)
{
    CMapPalette palette;
    for (std::uint32_t i = 0; i < 256; ++i) {
        palette.SetEntry(i, 0x80402 * i + 0x10101); // shades distinct too
    }
    const std::string path = dir.Path("colors.ini");
    EXPECT_TRUE(SavePaletteFile(path, palette));
    return path;
}

template <typename PixelAt>
::testing::AssertionResult SamePixels(const CMemCanvas& surface, int width, int height,
                                      const PixelAt& pixelAt)
{
    if (width != surface.GetWidth() || height != surface.GetHeight()) {
        return ::testing::AssertionFailure() << "size " << width << " x " << height;
    }
    for (int y = 0; y < height; ++y) {
        const Pixel* row = surface.GetPixels() + y * surface.GetStride();
        for (int x = 0; x < width; ++x) {
            if (pixelAt(x, y) != row[x]) {
                return ::testing::AssertionFailure()
                       << "pixel " << x << "," << y << " is " << std::hex << pixelAt(x, y)
                       << ", not " << row[x];
            }
        }
    }
    return ::testing::AssertionSuccess();
}

class PngExport : public ::testing::TestWithParam<MapCase>
{
};

TEST_P(PngExport, DecodesToTheRenderersSurface)
{
    const MapCase& c = GetParam();
    TempDir dir;
    const std::string map = WriteMap(dir, c);
    const std::string colors = c.distinctPalette ? WriteDistinctPalette(dir) : std::string();
    CMapGrid grid;
    ASSERT_TRUE(grid.Load(map));
    CMapRenderer renderer;
    renderer.AttachGrid(&grid);
    if (c.distinctPalette) {
        ASSERT_TRUE(renderer.LoadColors(colors));
    }
    for (const int mode : c.modes) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const std::string png = dir.Path("mode" + std::to_string(mode) + ".png");
        std::vector<std::string> args = {"--export", png, "--mode", std::to_string(mode)};
        if (c.distinctPalette) {
            args.insert(args.end(), {"--colors", colors});
        }
        args.push_back(map);
        const ProgramResult result = RunProgram(VELLUM_EXE, args);
        ASSERT_EQ(result.exitCode, 0) << result.err;

        renderer.SetViewMode(mode);
        CMemCanvas surface;
        renderer.RenderMap(surface);
        const bool palette = GetPictureColors(renderer).size() <= 256;
        EXPECT_EQ(ReadPngHeader(ReadFileBytes(png)).colorType, palette ? 3 : 2);

        const ProgramResult check = RunPngcheck(png);
        EXPECT_EQ(check.exitCode, 0) << check.out << check.err;

        const DecodedPng decoded = DecodeWithPython(png);
        ASSERT_EQ(decoded.error, "");
        EXPECT_TRUE(SamePixels(surface, decoded.width, decoded.height, [&](int x, int y) {
            return decoded.pixels[static_cast<std::size_t>(y) * decoded.width + x];
        })) << "as decoded in Python";

        if (surface.GetWidth() <= kQtLargestSide && surface.GetHeight() <= kQtLargestSide) {
            const QImage image =
                QImage(QString::fromStdString(png)).convertToFormat(QImage::Format_RGB32);
            EXPECT_TRUE(SamePixels(surface, image.width(), image.height(), [&](int x, int y) {
                return static_cast<Pixel>(image.pixel(x, y));
            })) << "as decoded by Qt";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Maps, PngExport, ::testing::ValuesIn(kCases), CaseName());

// A write that fails in the middle of the picture ends the export with the file layer's message;
// the picture that was there stays, and nothing is left beside it.
TEST(PngExportFailure, AFailedWriteKeepsTheOldPicture)
{
    TempDir dir;
    const MapCase c = {"Big", 300, 300, 37, true, {13}};
    const std::string map = WriteMap(dir, c);
    const std::string colors = WriteDistinctPalette(dir);
    const std::string png = dir.Path("out.png");
    WriteFileBytes(png, "the old picture");
    // A copy of the device, so that a writer that replaced devices would harm only the copy.
    const std::string full = TestDevice(dir, "full");
    struct Case
    {
        std::string shell; // runs the export, "$@" being its arguments
        std::string target, message;
    };
    const Case cases[] = {
        // Written to directly, as a device is; every write fails.
        {"exec \"$@\"", full, "The disk is full while accessing " + full + "."},
        // Room for the first few kilobytes of several megabytes; EFBIG instead of a signal.
        {"trap '' XFSZ; ulimit -f 16; exec \"$@\"", png, "The file " + png + " is too large."},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.target);
        const ProgramResult result =
            RunProgram("/bin/sh", {"-c", k.shell, "sh", VELLUM_EXE, "--export", k.target, "--mode",
                                   "13", "--colors", colors, map});
        EXPECT_EQ(result.exitCode, 1);
        EXPECT_EQ(result.err, "vellum: " + k.message + "\n");
        EXPECT_EQ(ReadFileBytes(png), "the old picture");
        std::size_t files = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir.Dir())) {
            files += entry.is_regular_file() ? 1 : 0;
        }
        EXPECT_EQ(files, 3u) << "something was left beside the picture";
    }
}

} // namespace
