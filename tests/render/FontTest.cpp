/*
 * Checks how a point size and a resolution become a cell of pixels, and which characters carry ink
 * in it. The tests read a glyph as one 32-bit word per pixel row, either bit by bit or as a copied
 * list of rows. The nine-pixel default font serves as the reference: its columns and digits are
 * checked directly, and larger fonts are compared with it pixel by pixel.
 */
#include "render/Font.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// What the value labels print, the face's whole contents.
const std::string kLabelChars = " 0123456789abcdef";

bool IsSet(const CFont& font, unsigned char c, int x, int y)
{
    // Bit 0 is the leftmost column. The shift needs x from 0 to 31, and y must stay below the
    // font's height.
    return (font.GetGlyphRows(c)[y] >> x) & 1u;
}

std::vector<std::uint32_t> Rows(const CFont& font, unsigned char c)
{
    const std::uint32_t* rows = font.GetGlyphRows(c);
    // Copying the rows lets a caller keep a glyph's picture and compare it by content after the
    // font has been asked to change.
    return std::vector<std::uint32_t>(rows, rows + font.GetHeight());
}

struct SizeCase
{
    int pointSizeTenths;
    int logPixelsY;
    int height;
    int width;
};

TEST(Font, PixelSizeFollowsPointSizeAndResolution)
{
    // The height is tenths * resolution / 720 rounded down: 70 * 96 / 720 = 9.33 gives 9, and 70 *
    // 120 / 720 = 11.67 gives 11, not 12. The width is two thirds of the height, also rounded
    // down, so 11 gives 7.
    const std::vector<SizeCase> cases = {
        {70, 96, 9, 6},
        {70, 120, 11, 7},
        {140, 96, 18, 12},
    };
    for (const SizeCase& c : cases) {
        CFont font;
        EXPECT_TRUE(font.CreatePointFont(c.pointSizeTenths, "Courier", c.logPixelsY));
        EXPECT_TRUE(font.IsCreated());
        EXPECT_EQ(font.GetHeight(), c.height) << c.pointSizeTenths << " at " << c.logPixelsY;
        EXPECT_EQ(font.GetCharWidth(), c.width) << c.pointSizeTenths << " at " << c.logPixelsY;
    }
}

TEST(Font, SizeBelowOnePixelFailsAndLeavesTheFontAsItWas)
{
    // The first pair comes to 5 * 96 / 720 = 0.67, which rounds down to no pixels; the second
    // comes out negative.
    const std::vector<std::pair<int, int>> cases = {{5, 96}, {70, -96}}; // tenths, pixels per inch
    for (const auto& [pointSizeTenths, logPixelsY] : cases) {
        CFont fresh;
        EXPECT_FALSE(fresh.CreatePointFont(pointSizeTenths, "", logPixelsY));
        EXPECT_FALSE(fresh.IsCreated());

        // A font that already holds a size must keep both its measures and its glyph rows through
        // the failed call.
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(70, "", 96));
        const std::vector<std::uint32_t> before = Rows(font, 'a');
        EXPECT_FALSE(font.CreatePointFont(pointSizeTenths, "", logPixelsY));
        EXPECT_EQ(font.GetHeight(), 9);
        EXPECT_EQ(font.GetCharWidth(), 6);
        EXPECT_EQ(Rows(font, 'a'), before);
    }
}

TEST(Font, DefaultIsTheFaceAtNinePixels)
{
    const CFont& font = CFont::Default();
    EXPECT_TRUE(font.IsCreated());
    EXPECT_EQ(font.GetCharWidth(), 6);
    EXPECT_EQ(font.GetHeight(), 9);
    // Repeated calls hand out the same object, not equal copies.
    EXPECT_EQ(&font, &CFont::Default());
}

TEST(Font, EveryLabelCharacterButSpaceIsInkedAndLeavesTheGapColumnBlank)
{
    const CFont& font = CFont::Default();
    for (char c : kLabelChars) {
        // Joining all rows with OR leaves a bit set for each column that has ink at any height.
        std::uint32_t ink = 0;
        for (std::uint32_t row : Rows(font, static_cast<unsigned char>(c))) {
            ink |= row;
        }
        EXPECT_EQ(ink != 0, c != ' ') << "'" << c << "'";
        // Ink may fill columns 0 to 4 only. Column 5, the last of the six, stays empty and
        // separates neighbouring characters.
        EXPECT_EQ(ink >> 5, 0u) << "'" << c << "'";
    }
}

TEST(Font, HexDigitsArePairwiseDifferent)
{
    const CFont& font = CFont::Default();
    const std::string digits = "0123456789abcdef";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        for (std::size_t j = i + 1; j < digits.size(); ++j) {
            EXPECT_NE(Rows(font, digits[i]), Rows(font, digits[j])) << digits[i] << digits[j];
        }
    }
}

// Nothing but labels is drawn with the face; any other character keeps its advance and draws
// nothing, whatever the size.
TEST(Font, CharacterOutsideTheLabelsIsABlankCell)
{
    CFont large;
    ASSERT_TRUE(large.CreatePointFont(180, "", 72));
    const unsigned char others[] = {0x00, 0x0A, 0x1F, 'A',  'F',  'g',
                                    'x',  '?',  '~',  0x7F, 0x80, 0xFF};
    // The cast gives both list entries the same pointer type, which the braced list needs for its
    // type to be deduced.
    for (const CFont* font : {&CFont::Default(), static_cast<const CFont*>(&large)}) {
        const std::vector<std::uint32_t> blank(static_cast<std::size_t>(font->GetHeight()), 0u);
        for (unsigned char c : others) {
            EXPECT_EQ(Rows(*font, c), blank) << static_cast<int>(c);
        }
    }
}

struct ScaleCase
{
    int pointSizeTenths; // at 72 pixels per inch
    int factor;
};

// At a whole multiple of 9 pixels every pixel of the face becomes a factor x factor square; a
// cell wider than 32 pixels keeps only its left 32 columns.
TEST(Font, WholeMultiplesRepeatEachPixelOfTheFace)
{
    const std::vector<ScaleCase> cases = {{180, 2}, {270, 3}, {720, 8}};
    const CFont& face = CFont::Default();
    for (const ScaleCase& s : cases) {
        CFont font;
        ASSERT_TRUE(font.CreatePointFont(s.pointSizeTenths, "", 72));
        // The loops below divide y by the factor to find a row of the face, so a height of exactly
        // 9 * factor keeps that row within 0 to 8.
        ASSERT_EQ(font.GetHeight(), 9 * s.factor);
        ASSERT_EQ(font.GetCharWidth(), 6 * s.factor);
        for (char c : kLabelChars) {
            const unsigned char ch = static_cast<unsigned char>(c);
            for (int y = 0; y < font.GetHeight(); ++y) {
                // All 32 bits are checked, so bits right of a narrow cell must be clear: at factor
                // 2 the cell ends at column 12, and columns 12 to 31 are expected blank.
                for (int x = 0; x < 32; ++x) {
                    const bool expected =
                        x < font.GetCharWidth() && IsSet(face, ch, x / s.factor, y / s.factor);
                    ASSERT_EQ(IsSet(font, ch, x, y), expected)
                        << "'" << ch << "' x " << s.factor << " at (" << x << ", " << y << ")";
                }
            }
        }
    }
}

} // namespace
