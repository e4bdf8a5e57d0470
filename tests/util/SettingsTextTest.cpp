// The text of the settings file: what Qt's INI writer put there reads back as the strings it
// held, and every name, whatever its bytes, comes back exactly.

#include "util/SettingsText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

// Lines that Qt 6 wrote for these strings (captured from QSettings::setValue and sync).
TEST(SettingsText, ValuesQtWroteReadAsTheStringsItHeld)
{
    struct Case
    {
        std::string written;
        std::optional<std::string> value;
    };
    const Case cases[] = {
        {"/home/u/a.map", "/home/u/a.map"},
        {"/home/u/a b.map", "/home/u/a b.map"},
        {"\" lead\"", " lead"},
        {"\"trail \"", "trail "},
        {"\"a,b\"", "a,b"},
        {"\"a;b\"", "a;b"},
        {"\"a=b\"", "a=b"},
        {"@@at", "@at"},
        {"q\\\"uote", "q\"uote"},
        {"back\\\\slash", "back\\slash"},
        {"tab\\tx", "tab\tx"},
        {"nl\\nx", "nl\nx"},
        {"\\x1\\x63tl", "\x01"
                        "ctl"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},
        {"\xf0\x9f\x98\x80", "\xf0\x9f\x98\x80"},
        {"percent%20", "percent%20"},
        {"x#y", "x#y"},
        {"@ByteArray(lat\\xe9-\\xff\\x61.map)", "lat\xe9-\xff"
                                                "a.map"},
        // Not strings: a list, and a typed value.
        {"a, b", std::nullopt},
        {"@Rect(0 0 1 1)", std::nullopt},
        // By hand: spaces around a value go, escaped and quoted ones stay.
        {"  /a.map \t", "/a.map"},
        {"/a.map\\t", "/a.map\t"},
        {"\"/a \" ", "/a "},
        // A code unit above 0xff, and an escape cut short.
        {"\\x20ac", "\xe2\x82\xac"},
        {"end\\", "end"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UnescapeSettingsValue(c.written), c.value) << c.written;
    }
}

TEST(SettingsText, EveryNameComesBackExactlyAndTextStaysReadable)
{
    struct Case
    {
        std::string bytes;
        std::string written; // empty: only the round trip is checked
    };
    const Case cases[] = {
        {"/home/u/a.map", "/home/u/a.map"},
        {"/home/u/lat\xe9.map", "@ByteArray(/home/u/lat\\xe9.map)"},
        {"/\xff\xfe"
         "abc",
         "@ByteArray(/\\xff\\xfe\\x61\\x62\\x63)"},
        {"@at", "@@at"},
        {" lead", "\" lead\""},
        {"a,b;c=d", "\"a,b;c=d\""},
        {std::string("nul\0"
                     "7",
                     5),
         "nul\\0\\x37"},
        {"\x7f", "\x7f"},
        {"\x01"
         "ctl\tx\ny\r\"\\",
         "\\x1\\x63tl\\tx\\ny\\r\\\"\\\\"},
        {"@ByteArray(x)", "@@ByteArray(x)"},
        {"\xc3\xa9\xe9", ""}, // UTF-8, then a byte that is not
        {"\xed\xa0\x80", ""}, // a surrogate's encoding is no UTF-8
        {"\xc0\xaf", ""},     // nor an overlong one
        {"  \t", ""},
        {"", ""},
        {"\xff )", ""},
    };
    for (const Case& c : cases) {
        const std::string written = EscapeSettingsValue(c.bytes);
        if (!c.written.empty()) {
            EXPECT_EQ(written, c.written);
        }
        EXPECT_EQ(UnescapeSettingsValue(written), c.bytes) << written;
    }
}

TEST(SettingsText, KeysEscapeAllButLettersDigitsAndThreeMarks)
{
    struct Case
    {
        std::string key, written;
    };
    const Case cases[] = {
        {"Recent File List", "Recent%20File%20List"},
        {"File1", "File1"},
        {"a_b-c.d", "a_b-c.d"},
        {"Group/Key", "Group\\Key"},
        {"50%=", "50%25%3D"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeSettingsKey(c.key), c.written);
        EXPECT_EQ(UnescapeSettingsKey(c.written), c.key);
    }
    // As Qt reads them: a "%" that starts no escape is itself.
    EXPECT_EQ(UnescapeSettingsKey("100%"), "100%");
    EXPECT_EQ(UnescapeSettingsKey("%zz"), "%zz");
}

// Keys beyond ASCII as Qt escapes them: by their characters, not their bytes.
TEST(SettingsText, KeysBeyondAsciiEscapeTheirCharacters)
{
    struct Case
    {
        std::string key, written;
    };
    const Case cases[] = {
        {"caf\xc3\xa9", "caf%E9"},
        {"\xe2\x82\xac", "%U20AC"},
        {"\xf0\x9f\x98\x80", "%UD83D%UDE00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EscapeSettingsKey(c.key), c.written);
        EXPECT_EQ(UnescapeSettingsKey(c.written), c.key);
    }
    EXPECT_EQ(UnescapeSettingsKey("caf\xc3\xa9"), "caf\xc3\xa9");
}
