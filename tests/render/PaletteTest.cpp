/*
 * Checks the palette's built-in colours, what storing an entry does to its main colour and shade,
 * and the swap between text colours and COLORREFs. Tables of literal values drive the first two
 * tests, and the swap is also tied to a default entry. Each test builds its own palettes, so the
 * tests share no state.
 */
#include "render/Palette.h"

#include <gtest/gtest.h>

TEST(Palette, DefaultsFollowTheCounterLoopWithThreeEntriesReplaced)
{
    struct Case
    {
        int index;
        COLORREF main;
        COLORREF shade;
    };
    // Red and blue are equal in all but the replaced entries, so most COLORREFs read like RGB.
    const Case cases[] = {
        {0, 0xC0D0C0, 0x405040},   {1, 0xC8D8C8, 0x485848},   {2, 0xD0E0D0, 0x506050},
        {3, 0x785A00, 0x644000},   {4, 0xE0F0E0, 0x607060},   {5, 0xE8F8E8, 0x687868},
        {6, 0x826E00, 0x6E4A00},   {7, 0xF808F8, 0x788878},   {8, 0xC0C0C0, 0x404040},
        {15, 0xF8F8F8, 0x787878},  {16, 0xC0C0C0, 0x404040},  {146, 0xD0D0D0, 0x505050},
        {147, 0xFA8000, 0xC84000}, {148, 0xE0E0E0, 0x606060}, {255, 0xF8F8F8, 0x787878},
    };
    const CMapPalette palette;
    for (const Case& c : cases) {
        EXPECT_EQ(palette.GetMain(c.index), c.main) << c.index;
        EXPECT_EQ(palette.GetShade(c.index), c.shade) << c.index;
    }
}

TEST(Palette, TheEntryRuleStoresTheColourAndHalvesItForTheShade)
{
    struct Case
    {
        std::uint32_t index;
        COLORREF colour;
        int entry;
        COLORREF shade;
    };
    const Case cases[] = {
        {0x1FF, 0x123456, 0xFF, 0x091A2B}, // only the low 8 bits of the index count
        {256, 0x0000FF, 0, 0x00007F},
        {8, 0xC0C0C0, 8, 0x606060}, // the shade follows the rule, not the default
        {9, 0xFFFFFFFF, 9, 0x7F7F7F},
        {10, 0x010101, 10, 0x000000},
    };
    for (const Case& c : cases) {
        // A fresh palette for each case, so nothing stored by an earlier case can satisfy this
        // one.
        CMapPalette palette;
        palette.SetEntry(c.index, c.colour);
        // The main colour keeps all 32 bits: 0xFFFFFFFF comes back whole, while its shade is
        // 0x7F7F7F.
        EXPECT_EQ(palette.GetMain(c.entry), c.colour) << c.index;
        EXPECT_EQ(palette.GetShade(c.entry), c.shade) << c.index;
    }
}

TEST(Palette, SwapRedBlueTurnsTextColoursIntoColorrefsAndBack)
{
    EXPECT_EQ(SwapRedBlue(0xFF0000), 0x0000FFu);
    // The top byte 0x12 is dropped, and 0x34 and 0x78 trade places around 0x56.
    EXPECT_EQ(SwapRedBlue(0x12345678), 0x785634u);
    EXPECT_EQ(SwapRedBlue(0x0080FA), CMapPalette().GetMain(147));
    EXPECT_EQ(SwapRedBlue(SwapRedBlue(0xAB123456)), 0x123456u);
}
