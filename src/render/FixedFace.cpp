/*
 * Turns glyphs drawn as text into bit masks and finds a character's glyph by its code. The art is
 * checked, converted and indexed in constant expressions, so the two lookup functions only read
 * finished tables. Art, masks and index all follow the order of kFixedFaceChars, which is what
 * lets one index serve them all. A caller first gets an index from FixedFaceIndex, then passes it
 * to FixedFaceRows.
 */
#include "FixedFace.h"

namespace {

// The cell's last column is the gap between characters, so the art leaves it out: 5 of 6 columns
// are drawn.
constexpr int kDrawnColumns = kFixedFaceWidth - 1;
// 5 columns x 9 rows = 45 characters for each glyph.
constexpr int kGlyphChars = kDrawnColumns * kFixedFaceHeight;

struct GlyphArt
{
    char c;
    const char* rows; // kFixedFaceHeight rows of kDrawnColumns, '#' for a pixel, '.' for none
};

// Legibility of small hexadecimal labels comes first: the zero is slashed, 1 has a flag, 6 opens
// at the top where b has a full stem.
constexpr GlyphArt kGlyphs[kFixedFaceCharCount] = {
    {' ', "....."
          "....."
          "....."
          "....."
          "....."
          "....."
          "....."
          "....."
          "....."},
    {'0', ".###."
          "#...#"
          "#..##"
          "#.#.#"
          "##..#"
          "#...#"
          ".###."
          "....."
          "....."},
    {'1', "..#.."
          ".##.."
          "..#.."
          "..#.."
          "..#.."
          "..#.."
          ".###."
          "....."
          "....."},
    {'2', ".###."
          "#...#"
          "....#"
          "...#."
          "..#.."
          ".#..."
          "#####"
          "....."
          "....."},
    {'3', ".###."
          "#...#"
          "....#"
          "..##."
          "....#"
          "#...#"
          ".###."
          "....."
          "....."},
    {'4', "...#."
          "..##."
          ".#.#."
          "#..#."
          "#####"
          "...#."
          "...#."
          "....."
          "....."},
    {'5', "#####"
          "#...."
          "####."
          "....#"
          "....#"
          "#...#"
          ".###."
          "....."
          "....."},
    {'6', "..##."
          ".#..."
          "#...."
          "####."
          "#...#"
          "#...#"
          ".###."
          "....."
          "....."},
    {'7', "#####"
          "....#"
          "...#."
          "..#.."
          ".#..."
          ".#..."
          ".#..."
          "....."
          "....."},
    {'8', ".###."
          "#...#"
          "#...#"
          ".###."
          "#...#"
          "#...#"
          ".###."
          "....."
          "....."},
    {'9', ".###."
          "#...#"
          "#...#"
          ".####"
          "....#"
          "...#."
          ".##.."
          "....."
          "....."},
    {'a', "....."
          "....."
          ".###."
          "....#"
          ".####"
          "#...#"
          ".####"
          "....."
          "....."},
    {'b', "#...."
          "#...."
          "#.##."
          "##..#"
          "#...#"
          "#...#"
          "####."
          "....."
          "....."},
    {'c', "....."
          "....."
          ".###."
          "#...."
          "#...."
          "#...#"
          ".###."
          "....."
          "....."},
    {'d', "....#"
          "....#"
          ".##.#"
          "#..##"
          "#...#"
          "#...#"
          ".####"
          "....."
          "....."},
    {'e', "....."
          "....."
          ".###."
          "#...#"
          "#####"
          "#...."
          ".###."
          "....."
          "....."},
    {'f', "..##."
          ".#..#"
          ".#..."
          "###.."
          ".#..."
          ".#..."
          ".#..."
          "....."
          "....."},
};

// A mistake in the art, a missing glyph or one out of order, stops the build instead of drawing
// wrongly.
constexpr bool ArtIsWellFormed()
{
    for (int i = 0; i < kFixedFaceCharCount; ++i) {
        const GlyphArt& glyph = kGlyphs[i];
        // A glyph left out of the list leaves a zeroed entry at the end of the array, whose rows
        // are null; this has to be tested before rows is read below.
        if (glyph.rows == nullptr || glyph.c != kFixedFaceChars[i]) {
            return false;
        }
        // Art that is too short fails here on its terminator, so nothing past the end of the
        // string is read.
        for (int k = 0; k < kGlyphChars; ++k) {
            if (glyph.rows[k] != '#' && glyph.rows[k] != '.') {
                return false;
            }
        }
        // Art that is too long passes the loop, but has another character where the terminator
        // belongs.
        if (glyph.rows[kGlyphChars] != '\0') {
            return false;
        }
    }
    return true;
}
static_assert(ArtIsWellFormed(), "each glyph is its character, then 9 rows of 5 '#' or '.'");

struct FaceRows
{
    // One byte holds a row, since the 5 drawn columns need only bits 0 to 4. The zeroes matter,
    // because ConvertArt only sets bits.
    std::uint8_t rows[kFixedFaceCharCount][kFixedFaceHeight] = {};
};

constexpr FaceRows ConvertArt()
{
    FaceRows face;
    for (int i = 0; i < kFixedFaceCharCount; ++i) {
        for (int y = 0; y < kFixedFaceHeight; ++y) {
            for (int x = 0; x < kDrawnColumns; ++x) {
                // The rows are joined into one string without separators, so row y starts at y *
                // 5.
                if (kGlyphs[i].rows[y * kDrawnColumns + x] == '#') {
                    // The leftmost column is the lowest bit, the mirror of how the art reads:
                    // ".##.." sets bits 1 and 2, giving 6.
                    face.rows[i][y] |= static_cast<std::uint8_t>(1u << x);
                }
            }
        }
    }
    return face;
}

constexpr FaceRows kFace = ConvertArt();

// Every label character is looked up once per cell drawn: one table read each.
struct CharIndex
{
    // Signed, so that it can hold -1; the largest index, 16, fits easily.
    signed char of[256] = {};
};

constexpr CharIndex IndexChars()
{
    CharIndex index;
    // Zero is the index of the space, so characters without a glyph need a mark of their own
    // before the real ones are entered.
    for (int c = 0; c < 256; ++c) {
        index.of[c] = -1;
    }
    for (int i = 0; i < kFixedFaceCharCount; ++i) {
        // For example, the space gets 0, '0' gets 1 and 'a' gets 11.
        index.of[static_cast<unsigned char>(kFixedFaceChars[i])] = static_cast<signed char>(i);
    }
    return index;
}

constexpr CharIndex kCharIndex = IndexChars();

} // namespace

int FixedFaceIndex(unsigned char c)
{
    // An unsigned char cannot exceed 255, so the table needs no range check.
    return kCharIndex.of[c];
}

const std::uint8_t* FixedFaceRows(int index)
{
    // The index is not checked: it must be from 0 to kFixedFaceCharCount - 1, so a -1 from
    // FixedFaceIndex has to be replaced first.
    return kFace.rows[index];
}
