/*
 * Checks how CText fills its numbered places, groups digits and reads in English or through a
 * translator. CShouting marks what passes through it, so the expected strings show which parts
 * were translated.
 */
#include "text/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A language that writes every word in capitals and numbers in brackets.
class CShouting : public CTextTranslator
{
public:
    std::string Translate(const char* context, const char* english) const override
    {
        std::string out = std::string(context) + ":";
        // Only a to z change, so places such as "%1" survive the translation.
        for (const char* c = english; *c; ++c) {
            out += static_cast<char>(*c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
        }
        return out;
    }
    std::string FormatNumber(long long value) const override
    {
        return "[" + std::to_string(value) + "]";
    }
};

TEST(Text, FillsItsPlacesInEnglishAndInATranslation)
{
    const CText text(VELLUM_TEXT("T", "%2 holds %1 cells; %1 is %3."),
                     {CText::Number(-1234567), CText::Verbatim("a%1b.map"),
                      CText(VELLUM_TEXT("U", "too many"))});
    // A place filled once stays filled: the file's own "%1" is not a place.
    EXPECT_EQ(text.English(), "a%1b.map holds -1,234,567 cells; -1,234,567 is too many.");
    // The verbatim name keeps its small letters, the numbers go through FormatNumber, and the
    // nested text is translated under its own context, U.
    EXPECT_EQ(text.Read(CShouting()),
              "T:a%1b.map HOLDS [-1234567] CELLS; [-1234567] IS U:TOO MANY.");
}

TEST(Text, WritesNumbersInEnglishWithGroupsOfThree)
{
    const struct
    {
        long long value;
        // The cases sit where a comma could go wrong: -100 must not become "-,100", nor 123456
        // start with a comma.
        const char* english;
    } cases[] = {{0, "0"},           {999, "999"},      {1000, "1,000"},
                 {-100, "-100"},     {-1000, "-1,000"}, {25000000, "25,000,000"},
                 {123456, "123,456"}};
    for (const auto& c : cases) {
        EXPECT_EQ(CText::Number(c.value).English(), c.english) << c.value;
    }
}

TEST(Text, LeavesPlacesWithoutAPartAndOtherPercentsAsTheyAre)
{
    // One part fills only "%1"; "%2" has none, and "%0" or a bare percent is no place.
    EXPECT_EQ(FillPlaces("%1 of %2 at 100% %0 %", {"one"}), "one of %2 at 100% %0 %");
    EXPECT_TRUE(CText().IsEmpty());
    // A text whose English is "" still counts as a text; only one built from nothing is empty.
    EXPECT_FALSE(CText(VELLUM_TEXT("T", "")).IsEmpty());
    EXPECT_EQ(CText().English(), "");
}

} // namespace
