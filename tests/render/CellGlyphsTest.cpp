/*
 * Checks the run tables and the drawing of the four cell glyphs against pictures written out as
 * text. Drawing goes through a Surface, a sentinel-filled pixel buffer with its own drawing
 * context, which is then read back as characters, as a box of changed pixels or pixel by pixel.
 * The parameterised suites compare each table with its picture, draw the glyph whole and clipped,
 * and confirm that unlisted shape and size pairs draw nothing. The tiling suite draws a field of
 * glyphs one at a time and counts how many cover each pixel, which shows whether neighbours
 * overlap, touch or leave gaps.
 */
#include "render/CellGlyphs.h"

#include "render/DrawContext.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

// No colour can produce this pixel: every pixel SetPixel writes has its top byte at 0xFF.
constexpr Pixel kSentinel = 0x12345678;
// The three colour bytes differ, so a pixel written with red and blue exchanged would not match
// ToPixel(kColour) and would show as '?'.
constexpr COLORREF kColour = 0x00336699;

// A surface behind a fresh drawing context; the stride leaves a margin right of every row, so a
// pixel that escapes clipping on the right shows up there.
class Surface
{
public:
    Surface(int width, int height)
        : m_width(width), m_height(height), m_pixels(Stride() * height, kSentinel)
    {
        // The context gets the buffer's address, and m_pixels keeps its size from here on, so that
        // address holds for the life of the Surface.
        m_dc.SetTarget(m_pixels.data(), width, height, Stride());
    }

    CDC* Dc() { return &m_dc; }

    // One character per pixel: '.' untouched, 'X' set to kColour, '?' anything else.
    std::vector<std::string> Picture() const
    {
        // Expected pictures hold just '.' and 'X', so a '?' anywhere makes the comparison fail.
        std::vector<std::string> rows;
        for (int y = 0; y < m_height; ++y) {
            std::string row;
            for (int x = 0; x < m_width; ++x) {
                const Pixel pixel = m_pixels[y * Stride() + x];
                row += pixel == kSentinel ? '.' : pixel == ToPixel(kColour) ? 'X' : '?';
            }
            rows.push_back(row);
        }
        return rows;
    }

    // A pixel that escapes on the left can land here too, in the row above: x = -1 on row 1 is
    // index Stride() - 1, the last margin pixel of row 0.
    bool MarginUntouched() const
    {
        for (int y = 0; y < m_height; ++y) {
            for (int x = m_width; x < Stride(); ++x) {
                if (m_pixels[y * Stride() + x] != kSentinel) {
                    return false;
                }
            }
        }
        return true;
    }

    // Does no range check: x and y must lie on the surface.
    bool Changed(int x, int y) const { return m_pixels[y * Stride() + x] != kSentinel; }

private:
    int Stride() const { return m_width + 3; }

    // Must stay declared before m_pixels, whose initialiser calls Stride() and so reads m_width;
    // members are initialised in the order of declaration.
    int m_width;
    int m_height;
    std::vector<Pixel> m_pixels;
    CDC m_dc;
};

std::vector<std::string> Blank(int width, int height)
{
    return std::vector<std::string>(height, std::string(width, '.'));
}

struct GlyphCase
{
    const char* name;
    int shape;
    int size;
    // Counts the centre as well: SmallDiamond has 1 + 3 + 5 + 3 + 1 = 13. It is written out by
    // hand so that the table, the picture and the drawing are each held to the same number.
    int pixelCount;
    std::vector<std::string> picture; // 'O' marks the centre, which is drawn too
};

// The 'O' need not be in the middle of its row: SmallHexagon is six wide with its centre at column
// 3, so it reaches from dx = -3 to dx = +2.
const std::vector<GlyphCase>& GlyphCases()
{
    static const std::vector<GlyphCase> cases = {
        {"SmallDiamond",
         5,
         5,
         13,
         {
             "..X..",
             ".XXX.",
             "XXOXX",
             ".XXX.",
             "..X..",
         }},
        {"SmallHexagon",
         6,
         6,
         18,
         {
             "..XX..",
             ".XXXX.",
             "XXXOXX",
             ".XXXX.",
             "..XX..",
         }},
        {"LargeHexagon",
         16,
         8,
         131,
         {
             "........X........",
             "......XXXXX......",
             "....XXXXXXXX.....",
             "...XXXXXXXXXXX...",
             ".XXXXXXXXXXXXXXX.",
             "XXXXXXXXXXXXXXXXX",
             "XXXXXXXXOXXXXXXXX",
             "XXXXXXXXXXXXXXXXX",
             ".XXXXXXXXXXXXXXX.",
             "...XXXXXXXXXXX...",
             "....XXXXXXXX.....",
             "......XXXXX......",
             "........X........",
         }},
        {"LargeDiamond",
         12,
         12,
         85,
         {
             "......X......",
             ".....XXX.....",
             "....XXXXX....",
             "...XXXXXXX...",
             "..XXXXXXXXX..",
             ".XXXXXXXXXXX.",
             "XXXXXXOXXXXXX",
             ".XXXXXXXXXXX.",
             "..XXXXXXXXX..",
             "...XXXXXXX...",
             "....XXXXX....",
             ".....XXX.....",
             "......X......",
         }},
    };
    return cases;
}

// GoogleTest finds this overload by argument-dependent lookup and prints the name in its messages
// instead of the bytes of the struct.
void PrintTo(const GlyphCase& glyph, std::ostream* os)
{
    *os << glyph.name;
}

// The centre's column and row within the picture.
std::pair<int, int> Centre(const GlyphCase& glyph)
{
    for (int row = 0; row < static_cast<int>(glyph.picture.size()); ++row) {
        const auto column = glyph.picture[row].find('O');
        if (column != std::string::npos) {
            return {static_cast<int>(column), row};
        }
    }
    // ADD_FAILURE records the failure and goes on, which a function that returns a value needs,
    // since the ASSERT macros return nothing.
    ADD_FAILURE() << "no centre in the picture of " << glyph.name;
    return {0, 0};
}

// What the glyph centred on (x, y) should leave on a width x height surface.
std::vector<std::string> Expected(const GlyphCase& glyph, int x, int y, int width, int height)
{
    std::vector<std::string> rows = Blank(width, height);
    const auto [centreColumn, centreRow] = Centre(glyph);
    for (int row = 0; row < static_cast<int>(glyph.picture.size()); ++row) {
        for (int column = 0; column < static_cast<int>(glyph.picture[row].size()); ++column) {
            // Moves the picture so that its 'O' falls on (x, y). With SmallDiamond at (0, 0) the
            // centre is column 2, row 2, so the 'X' at column 2 of row 0 goes to (0, -2) and is
            // dropped by the bounds check below.
            const int px = x + column - centreColumn;
            const int py = y + row - centreRow;
            if (glyph.picture[row][column] != '.' && px >= 0 && px < width && py >= 0 &&
                py < height) {
                rows[py][px] = 'X';
            }
        }
    }
    return rows;
}

class DrawingPair : public ::testing::TestWithParam<GlyphCase>
{
};

// Run ends are inclusive offsets from the centre. For the top row "..XX.." of SmallHexagon, whose
// centre is at column 3, row 2, the run must be dy = -2, dxFrom = 2 - 3 = -1 and dxTo = 3 - 3 = 0.
TEST_P(DrawingPair, TableMatchesPictureRowByRow)
{
    const GlyphCase& glyph = GetParam();
    const CellGlyph* table = FindCellGlyph(glyph.shape, glyph.size);
    // Fatal, because the table is dereferenced next; the row count after it is fatal too, because
    // the loop uses it to index the picture.
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount, static_cast<int>(glyph.picture.size()));
    EXPECT_EQ(table->pixelCount, glyph.pixelCount);

    const auto [centreColumn, centreRow] = Centre(glyph);
    int runPixels = 0;
    for (int row = 0; row < table->rowCount; ++row) {
        const std::string& line = glyph.picture[row];
        const GlyphRun& run = table->runs[row];
        SCOPED_TRACE("row " + std::to_string(row));
        EXPECT_EQ(run.dy, row - centreRow);
        EXPECT_EQ(run.dxFrom, static_cast<int>(line.find_first_not_of('.')) - centreColumn);
        EXPECT_EQ(run.dxTo, static_cast<int>(line.find_last_not_of('.')) - centreColumn);
        runPixels += run.dxTo - run.dxFrom + 1;
    }
    // One run per row, each row once: with the counts equal, no pixel is listed twice.
    EXPECT_EQ(runPixels, glyph.pixelCount);
}

TEST_P(DrawingPair, SetsExactlyThePicturesPixelsInTheColour)
{
    const GlyphCase& glyph = GetParam();
    // Large enough that nothing is clipped: the widest glyph reaches 8 columns and 6 rows from the
    // centre at (20, 15).
    constexpr int kWidth = 40;
    constexpr int kHeight = 30;
    Surface surface(kWidth, kHeight);
    DrawCellGlyph(surface.Dc(), 20, 15, glyph.shape, glyph.size, kColour);

    EXPECT_EQ(surface.Picture(), Expected(glyph, 20, 15, kWidth, kHeight));
    EXPECT_TRUE(surface.MarginUntouched());
    int changed = 0;
    for (const std::string& row : surface.Picture()) {
        for (char c : row) {
            // The comparison adds 0 or 1, so '?' pixels count as changed too.
            changed += c != '.';
        }
    }
    EXPECT_EQ(changed, glyph.pixelCount);
}

// Centres on, beside and beyond every edge of a small surface: only the pixels on the surface
// are drawn.
TEST_P(DrawingPair, ClipsToTheSurface)
{
    const GlyphCase& glyph = GetParam();
    constexpr int kWidth = 7;
    constexpr int kHeight = 5;
    // Some centres bring nothing onto the surface, and the expected picture is then blank: at (3,
    // -5) SmallDiamond ends at y = -3, while LargeDiamond still shows its last two rows at y = 0
    // and y = 1.
    const std::vector<std::pair<int, int>> centres = {
        {0, 0}, {6, 4},  {3, 2}, {-2, -1}, {8, 6},  {-1, 4},
        {7, 0}, {3, -5}, {3, 9}, {-9, 2},  {15, 2}, {-40, -40},
    };
    for (const auto& [x, y] : centres) {
        SCOPED_TRACE("centre (" + std::to_string(x) + ", " + std::to_string(y) + ")");
        // A fresh surface for each centre, or pixels from the previous one would remain in the
        // picture.
        Surface surface(kWidth, kHeight);
        DrawCellGlyph(surface.Dc(), x, y, glyph.shape, glyph.size, kColour);
        EXPECT_EQ(surface.Picture(), Expected(glyph, x, y, kWidth, kHeight));
        EXPECT_TRUE(surface.MarginUntouched());
    }
}

INSTANTIATE_TEST_SUITE_P(CellGlyphs, DrawingPair, ::testing::ValuesIn(GlyphCases()),
                         [](const auto& row) { return std::string(row.param.name); });

class SilentPair : public ::testing::TestWithParam<std::pair<int, int>>
{
};

// Several pairs join a shape and a size that each belong to a drawn glyph, but not together, such
// as 5 with 6 and 6 with 5, so a lookup by just one of the two would fail here.
TEST_P(SilentPair, ChangesNothing)
{
    const auto [shape, size] = GetParam();
    EXPECT_EQ(FindCellGlyph(shape, size), nullptr);
    Surface surface(40, 30);
    DrawCellGlyph(surface.Dc(), 20, 15, shape, size, kColour);
    EXPECT_EQ(surface.Picture(), Blank(40, 30));
    EXPECT_TRUE(surface.MarginUntouched());
}

INSTANTIATE_TEST_SUITE_P(CellGlyphs, SilentPair,
                         ::testing::Values(std::pair{16, 16}, std::pair{12, 6}, std::pair{8, 16},
                                           std::pair{5, 6}, std::pair{0, 0}, std::pair{6, 5}),
                         [](const auto& row) {
                             // GoogleTest wants test names that are unique and free of
                             // punctuation, so both numbers go in between words, as in
                             // Shape12Size6.
                             return "Shape" + std::to_string(row.param.first) + "Size" +
                                    std::to_string(row.param.second);
                         });

TEST(CellGlyphs, SmallDiamondAtTheOriginKeepsOnlyItsOnSurfacePart)
{
    Surface surface(10, 10);
    DrawCellGlyph(surface.Dc(), 0, 0, 5, 5, kColour);
    std::vector<std::pair<int, int>> changed;
    // The scan goes row by row, and the expected list is in that same order, since vectors compare
    // element by element. What stays is the quarter with x + y <= 2, six of the 13 pixels.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            if (surface.Changed(x, y)) {
                changed.emplace_back(x, y);
            }
        }
    }
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {2, 0},
                                                       {0, 1}, {1, 1}, {0, 2}};
    EXPECT_EQ(changed, expected);
}

// All four sides are inclusive. If nothing was changed, left and top stay at the surface's side,
// right and bottom at -1, and count at 0.
struct Bounds
{
    int left, top, right, bottom, count;
};

Bounds ChangedBounds(int shape, int size, int x, int y)
{
    constexpr int kSide = 30;
    Surface surface(kSide, kSide);
    DrawCellGlyph(surface.Dc(), x, y, shape, size, kColour);
    Bounds bounds{kSide, kSide, -1, -1, 0};
    for (int py = 0; py < kSide; ++py) {
        for (int px = 0; px < kSide; ++px) {
            if (surface.Changed(px, py)) {
                bounds = {std::min(bounds.left, px), std::min(bounds.top, py),
                          std::max(bounds.right, px), std::max(bounds.bottom, py),
                          bounds.count + 1};
            }
        }
    }
    return bounds;
}

// Each centre is as near the corner as the glyph allows without clipping: the hexagon reaches 8
// columns and 6 rows, so centred on (8, 6) it spans 0 to 16 and 0 to 12. The full counts confirm
// that no pixel was lost at the edge.
TEST(CellGlyphs, LargeGlyphsJustInsideTheCornerFillTheirBoxes)
{
    const Bounds hexagon = ChangedBounds(16, 8, 8, 6);
    EXPECT_EQ(hexagon.left, 0);
    EXPECT_EQ(hexagon.top, 0);
    EXPECT_EQ(hexagon.right, 16);
    EXPECT_EQ(hexagon.bottom, 12);
    EXPECT_EQ(hexagon.count, 131);

    const Bounds diamond = ChangedBounds(12, 12, 6, 6);
    EXPECT_EQ(diamond.left, 0);
    EXPECT_EQ(diamond.top, 0);
    EXPECT_EQ(diamond.right, 12);
    EXPECT_EQ(diamond.bottom, 12);
    EXPECT_EQ(diamond.count, 85);
}

// Selects what NeighboursMeetAsDescribed demands of the cover counts: one everywhere, two along a
// shared column, more than one just on diamond edges, or a fixed number of zeros in each block.
enum class Meeting
{
    ExactCover,
    SharedColumn,
    SharedEdges,
    Gaps
};

struct TilingCase
{
    const char* name;
    int shape;
    int size;
    int step;    // between centres along a row
    int rowStep; // between rows
    int shift;   // of every odd row, to the right
    Meeting meeting;
    int uncoveredPerBlock; // for Gaps: in each block one step wide and two row steps high
};

void PrintTo(const TilingCase& tiling, std::ostream* os)
{
    *os << tiling.name;
}

class Tiling : public ::testing::TestWithParam<TilingCase>
{
protected:
    static constexpr int kPad = 10; // more than any glyph reaches from its centre
    static constexpr int kColumns = 8;
    static constexpr int kRows = 12;

    void SetUp() override
    {
        const TilingCase& tiling = GetParam();
        // Leaves kPad beyond the outermost centres on both sides, so no glyph is clipped. For
        // LargeHexagon this is 20 + 7 * 16 + 8 = 140, with the last centre of an odd row at x =
        // 130.
        m_width = 2 * kPad + (kColumns - 1) * tiling.step + tiling.shift;
        m_height = 2 * kPad + (kRows - 1) * tiling.rowStep;
        m_counts.assign(m_width * m_height, 0);
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                const int x = kPad + column * tiling.step + (row % 2 ? tiling.shift : 0);
                const int y = kPad + row * tiling.rowStep;
                m_centres.emplace_back(x, y);
                // Each glyph gets a surface of its own, because on a shared one a second glyph
                // over the same pixel would leave no trace and overlaps could not be counted.
                Surface surface(m_width, m_height);
                DrawCellGlyph(surface.Dc(), x, y, tiling.shape, tiling.size, kColour);
                for (int py = 0; py < m_height; ++py) {
                    for (int px = 0; px < m_width; ++px) {
                        m_counts[py * m_width + px] += surface.Changed(px, py);
                    }
                }
            }
        }
    }

    // Far enough inside that every glyph an endless tiling puts over it is present: three steps
    // wide and three blocks of two row steps high.
    int Left() const { return kPad + 2 * GetParam().step; }
    // Exclusive, as is Bottom(). The area is a whole number of steps and of row pairs, so the
    // blocks in the gap check fill it exactly.
    int Right() const { return Left() + 3 * GetParam().step; }
    int Top() const { return kPad + 2 * GetParam().rowStep; }
    int Bottom() const { return Top() + 6 * GetParam().rowStep; }

    int Count(int x, int y) const { return m_counts[y * m_width + x]; }

    std::vector<std::pair<int, int>> m_centres;

private:
    int m_width = 0;
    int m_height = 0;
    // How many glyphs cover each pixel, row by row without a margin, so its stride is m_width.
    std::vector<int> m_counts;
};

TEST_P(Tiling, NeighboursMeetAsDescribed)
{
    const TilingCase& tiling = GetParam();
    int overlaps = 0;
    for (int y = Top(); y < Bottom(); ++y) {
        for (int x = Left(); x < Right(); ++x) {
            SCOPED_TRACE("pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")");
            const int count = Count(x, y);
            overlaps += count > 1;
            switch (tiling.meeting) {
            case Meeting::ExactCover:
                EXPECT_EQ(count, 1);
                break;
            case Meeting::SharedColumn: {
                // The column dx = +8 of a glyph, rows dy = -1 to +1, is also its right neighbour's.
                bool shared = false;
                // The neighbour's centre is 16 further right, so the same pixels are its column dx
                // = -8.
                for (const auto& [cx, cy] : m_centres) {
                    shared = shared || (x == cx + 8 && std::abs(y - cy) <= 1);
                }
                EXPECT_EQ(count, shared ? 2 : 1);
                break;
            }
            case Meeting::SharedEdges: {
                EXPECT_GE(count, 1);
                bool onEdge = false;
                bool strictlyInside = false;
                for (const auto& [cx, cy] : m_centres) {
                    // The large diamond is the set of pixels with |dx| + |dy| <= 6, so distance 6
                    // is its edge. A pixel at (3, 3) from one centre is also 6 from the centre at
                    // (6, 6) and counts 2; the tip at (6, 0) belongs to four diamonds.
                    const int distance = std::abs(x - cx) + std::abs(y - cy);
                    onEdge = onEdge || distance == 6;
                    strictlyInside = strictlyInside || distance < 6;
                }
                // Edge pixels belong to every glyph they border, and only edge pixels overlap.
                EXPECT_EQ(count > 1, onEdge);
                EXPECT_FALSE(count > 1 && strictlyInside);
                break;
            }
            // Single pixels are not judged here; the blocks below count the uncovered ones.
            case Meeting::Gaps:
                break;
            }
        }
    }
    // Makes sure the checked area really held shared pixels, so the overlap branches above were
    // put to use.
    if (tiling.meeting == Meeting::SharedColumn || tiling.meeting == Meeting::SharedEdges) {
        EXPECT_GT(overlaps, 0);
    }
    if (tiling.meeting != Meeting::Gaps) {
        return;
    }
    // The pattern repeats after one step across and two rows down, so each of the nine blocks must
    // have the same number of uncovered pixels, wherever its corner falls in the pattern.
    for (int top = Top(); top < Bottom(); top += 2 * tiling.rowStep) {
        for (int left = Left(); left < Right(); left += tiling.step) {
            SCOPED_TRACE("block at (" + std::to_string(left) + ", " + std::to_string(top) + ")");
            int uncovered = 0;
            for (int y = top; y < top + 2 * tiling.rowStep; ++y) {
                for (int x = left; x < left + tiling.step; ++x) {
                    uncovered += Count(x, y) == 0;
                }
            }
            EXPECT_EQ(uncovered, tiling.uncoveredPerBlock);
        }
    }
}

// The gap numbers follow from the areas, as a block holds two glyphs' worth of pixels: at step 5
// it has 5 * 6 = 30 pixels, less 2 * 13 leaves 4; at step 6 it has 6 * 6 = 36, which leaves 10. An
// overlap would raise the number.
INSTANTIATE_TEST_SUITE_P(
    CellGlyphs, Tiling,
    ::testing::Values(TilingCase{"SmallHexagon", 6, 6, 6, 3, 3, Meeting::ExactCover, 0},
                      TilingCase{"LargeHexagon", 16, 8, 16, 8, 8, Meeting::SharedColumn, 0},
                      TilingCase{"LargeDiamond", 12, 12, 12, 6, 6, Meeting::SharedEdges, 0},
                      TilingCase{"SmallDiamondStep5", 5, 5, 5, 3, 3, Meeting::Gaps, 4},
                      TilingCase{"SmallDiamondStep6", 5, 5, 6, 3, 3, Meeting::Gaps, 10}),
    [](const auto& row) { return std::string(row.param.name); });

} // namespace
