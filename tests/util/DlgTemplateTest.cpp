/*
 * Builds dialog templates with CDlgTemplate, checks the bytes at fixed offsets, and hands some of
 * the results to ReadDialogTemplate to see that both sides agree on the format. The table
 * kSetColorItems drives the main cases: SetColorTemplate turns its rows into bytes, and the tests
 * compare those bytes, or what the reader makes of them, with the same rows. The small readers
 * U16, U32 and S16 go through at(), so an offset past the end throws and fails the test instead of
 * reading stray memory.
 */
#include "util/DlgTemplate.h"
#include "support/SetColorDialog.h"
#include "util/DlgTemplateReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Copies the bytes, so callers can keep them after the builder is gone. A null template becomes an
// empty vector, on which U16 throws.
Bytes Built(CDlgTemplate& builder)
{
    const std::uint8_t* data = builder.GetTemplate();
    return data ? Bytes(data, data + builder.GetTemplateSize()) : Bytes();
}

// The header starts with height 0 and gets its real height from SetPosition only after the items
// are in, so the tests also prove that the position can change once items have been added.
Bytes SetColorTemplate()
{
    CDlgTemplate builder;
    builder.SetHeader("Set Color", 0, 0, 0, 0, kSetColorWidth, 0);
    builder.SetFont(8, "MS Sans Serif");
    for (const SetColorItem& row : kSetColorItems) {
        // Id 0xFFFF is passed as -1, which must come out as 0xFFFF again in the 16-bit id field.
        builder.AddItem(row.text, row.classNumber, row.style, 0, row.x, row.y, row.cx, row.cy,
                        row.id == 0xFFFF ? -1 : row.id);
    }
    builder.SetPosition(0, 0, kSetColorWidth, kSetColorHeight);
    return Built(builder);
}

// Low byte first: the bytes E9 00 give 0x00E9. The shift binds tighter than the |, so no
// parentheses are needed.
unsigned U16(const Bytes& bytes, std::size_t at)
{
    return bytes.at(at) | bytes.at(at + 1) << 8;
}

std::uint32_t U32(const Bytes& bytes, std::size_t at)
{
    return U16(bytes, at) | static_cast<std::uint32_t>(U16(bytes, at + 2)) << 16;
}

// Sign-extends the 16-bit value, so FF FF reads as -1 and can be compared with int coordinates.
int S16(const Bytes& bytes, std::size_t at)
{
    return static_cast<std::int16_t>(U16(bytes, at));
}

// Checks the widened string at `at` and returns the offset after its terminator.
std::size_t ExpectString(const Bytes& bytes, std::size_t at, const std::string& text)
{
    // With a plain char, a byte such as 0xE9 could turn negative and never equal the widened unit.
    for (unsigned char c : text) {
        EXPECT_EQ(U16(bytes, at), c) << "at offset " << at;
        at += 2;
    }
    EXPECT_EQ(U16(bytes, at), 0u) << "terminator at offset " << at;
    return at + 2;
}

} // namespace

TEST(DlgTemplate, SetColorHeaderTitleAndFont)
{
    const Bytes bytes = SetColorTemplate();
    // Stops here on a wrong size, because the offsets below would then mean nothing.
    ASSERT_EQ(bytes.size(), kSetColorTemplateSize);
    EXPECT_EQ(U32(bytes, 0), DS_SETFONT); // style 0 plus the font flag
    EXPECT_EQ(U32(bytes, 4), 0u);
    // The number of items, which the header holds.
    EXPECT_EQ(U16(bytes, 8), 6u);
    EXPECT_EQ(S16(bytes, 10), 0);
    EXPECT_EQ(S16(bytes, 12), 0);
    EXPECT_EQ(S16(bytes, 14), kSetColorWidth);
    EXPECT_EQ(S16(bytes, 16), kSetColorHeight);
    EXPECT_EQ(U16(bytes, 18), 0u); // no menu
    EXPECT_EQ(U16(bytes, 20), 0u); // standard dialog class
    // Nine characters and a terminator take 20 bytes, so the title that starts at 22 ends at 42.
    EXPECT_EQ(ExpectString(bytes, 22, "Set Color"), 42u);
    EXPECT_EQ(U16(bytes, 42), 8u);
    // The point size takes two bytes, then 13 characters and a terminator take 28: 44 + 28 = 72.
    EXPECT_EQ(ExpectString(bytes, 44, "MS Sans Serif"), 72u);
}

TEST(DlgTemplate, SetColorItems)
{
    const Bytes bytes = SetColorTemplate();
    ASSERT_EQ(bytes.size(), kSetColorTemplateSize);
    const std::size_t count = std::size(kSetColorItems);
    for (std::size_t i = 0; i < count; ++i) {
        const SetColorItem& row = kSetColorItems[i];
        SCOPED_TRACE(row.text);
        const std::size_t at = row.offset;
        EXPECT_EQ(U32(bytes, at), row.style);
        EXPECT_EQ(U32(bytes, at + 4), 0u);
        EXPECT_EQ(S16(bytes, at + 8), row.x);
        EXPECT_EQ(S16(bytes, at + 10), row.y);
        EXPECT_EQ(S16(bytes, at + 12), row.cx);
        EXPECT_EQ(S16(bytes, at + 14), row.cy);
        EXPECT_EQ(U16(bytes, at + 16), static_cast<unsigned>(row.id));
        // This marker word says that the class is given as a number in the next word and not as a
        // string.
        EXPECT_EQ(U16(bytes, at + 18), 0xFFFFu);
        EXPECT_EQ(U16(bytes, at + 20), row.classNumber);
        const std::size_t extra = ExpectString(bytes, at + 22, row.text);
        EXPECT_EQ(U16(bytes, extra), 0u); // no creation data
        // Every record starts at the next multiple of 4; the last one ends the template.
        const std::size_t next = i + 1 < count ? kSetColorItems[i + 1].offset : bytes.size();
        // The division rounds up to a multiple of 4: a record ending at 94 gives 97 / 4 * 4 = 96,
        // and one ending at 96 stays at 96. No padding follows the last record.
        EXPECT_EQ(i + 1 < count ? (extra + 2 + 3) / 4 * 4 : extra + 2, next);
    }
}

// A byte becomes a 16-bit unit of the same value, with no code page conversion and no sign
// extension: 0xE9 must give 0x00E9, not 0xFFE9.
TEST(DlgTemplate, WidensBytesAbove0x7FUnchanged)
{
    CDlgTemplate builder;
    builder.SetHeader("Caf\xE9", WS_POPUP, 0, 0, 0, 10, 10);
    builder.AddItem("\xE9\xFF", kStaticClass, WS_CHILD | WS_VISIBLE, 0, 0, 0, 5, 5, 7);
    const Bytes bytes = Built(builder);
    EXPECT_EQ(U16(bytes, 22 + 3 * 2), 0x00E9u);
    // Title ends at 32; the item at 32 has its text after header and class word.
    EXPECT_EQ(U16(bytes, 32 + 22), 0x00E9u);
    EXPECT_EQ(U16(bytes, 32 + 24), 0x00FFu);
}

TEST(DlgTemplate, EmptyFaceNameWritesNoFont)
{
    CDlgTemplate builder;
    builder.SetHeader("A", WS_POPUP, 0, 0, 0, 10, 10);
    builder.SetFont(8, "");
    builder.AddItem("", kButtonClass, 0, 0, 0, 0, 5, 5, 1);
    const Bytes bytes = Built(builder);
    // The font flag must stay clear, since it tells a reader of the template that a point size and
    // face name follow the title.
    EXPECT_EQ(U32(bytes, 0), WS_POPUP);
    EXPECT_EQ(builder.GetHeader().style & DS_SETFONT, 0u);
    // The title ends at 26; the item follows at the next multiple of 4.
    EXPECT_EQ(U16(bytes, 28 + 16), 1u);
    // Item start, fixed fields, class marker and number, empty text, and the count of creation
    // data: 54 bytes in all.
    EXPECT_EQ(bytes.size(), 28u + 18 + 4 + 2 + 2);
}

TEST(DlgTemplate, ClassesWithBit15AreNamed)
{
    const struct
    {
        std::uint32_t classNumber;
        std::string name;
    } rows[] = {{0x8001, "msctls_progress32"}, {0x8005, ""}};
    // For these class numbers a string stands where the 0xFFFF marker and number would be. It is
    // empty for 0x8005.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.classNumber);
        CDlgTemplate builder;
        builder.SetHeader("", 0, 0, 0, 0, 10, 10);
        builder.AddItem("x", row.classNumber, 0, 0, 0, 0, 5, 5, 3);
        const Bytes bytes = Built(builder);
        // The item starts at 24, right after the empty title.
        const std::size_t text = ExpectString(bytes, 24 + 18, row.name);
        ExpectString(bytes, text, "x");

        DialogDescription read;
        ASSERT_TRUE(ReadDialogTemplate(bytes.data(), bytes.size(), read));
        ASSERT_EQ(read.items.size(), 1u);
        // A class stored as a string reads back as number 0, so className is the field to look at.
        EXPECT_EQ(read.items[0].classNumber, 0);
        EXPECT_EQ(read.items[0].className, row.name);
        EXPECT_EQ(read.items[0].text, "x");
    }
}

// A mistake made the same way in builder and reader would go unnoticed here; the offset checks in
// SetColorItems are what catch it.
TEST(DlgTemplateReader, ReadsBackWhatTheBuilderWrote)
{
    const Bytes bytes = SetColorTemplate();
    DialogDescription read;
    ASSERT_TRUE(ReadDialogTemplate(bytes.data(), bytes.size(), read));
    EXPECT_EQ(read.style, DS_SETFONT);
    EXPECT_EQ(read.extendedStyle, 0u);
    EXPECT_EQ(read.x, 0);
    EXPECT_EQ(read.y, 0);
    EXPECT_EQ(read.cx, kSetColorWidth);
    EXPECT_EQ(read.cy, kSetColorHeight);
    EXPECT_EQ(read.caption, "Set Color");
    EXPECT_TRUE(read.hasFont);
    EXPECT_EQ(read.fontPointSize, 8);
    EXPECT_EQ(read.fontFace, "MS Sans Serif");
    // The loop below indexes kSetColorItems by the reader's count, so a surplus item would run
    // past the table.
    ASSERT_EQ(read.items.size(), std::size(kSetColorItems));
    for (std::size_t i = 0; i < read.items.size(); ++i) {
        const SetColorItem& row = kSetColorItems[i];
        const DialogItemDescription& item = read.items[i];
        SCOPED_TRACE(row.text);
        EXPECT_EQ(item.style, row.style);
        EXPECT_EQ(item.extendedStyle, 0u);
        EXPECT_EQ(item.x, row.x);
        EXPECT_EQ(item.y, row.y);
        EXPECT_EQ(item.cx, row.cx);
        EXPECT_EQ(item.cy, row.cy);
        EXPECT_EQ(item.id, row.id);
        EXPECT_EQ(item.classNumber, row.classNumber);
        EXPECT_EQ(item.text, row.text);
    }
}

// The template ends without padding, so even the loss of its last byte cuts into a field of the
// last item and must be refused.
TEST(DlgTemplateReader, RefusesEveryTruncationAndNull)
{
    const Bytes bytes = SetColorTemplate();
    DialogDescription read;
    for (std::size_t size = 0; size < bytes.size(); ++size) {
        EXPECT_FALSE(ReadDialogTemplate(bytes.data(), size, read)) << size << " bytes";
    }
    EXPECT_TRUE(ReadDialogTemplate(bytes.data(), bytes.size(), read));
    EXPECT_FALSE(ReadDialogTemplate(nullptr, bytes.size(), read));
}
