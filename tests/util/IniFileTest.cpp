/*
 * Fills CIniFile stores through SetValue or Load and checks the look-ups and the exact bytes that
 * Save writes. LoadBytes and SavedText go through real files in a temporary directory, so the
 * on-disk format is tested and not just the memory state. Letter case is the rule that links most
 * results: Load folds section and key names to lower case and look-ups fold what they are asked
 * for, while SetValue keeps the spelling it is given. The last tests cover failures, where a file
 * that cannot be opened or created gives false and an error during reading or writing throws
 * CFileException.
 */
#include "util/IniFile.h"

#include "io/FileException.h"
#include "io/StdioFile.h"
#include "support/CaseName.h"
#include "support/FileLimits.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Loads a file holding exactly these bytes into the store.
void LoadBytes(CIniFile& store, const std::string& bytes)
{
    TempDir dir;
    const std::string path = dir.Path("load.ini");
    WriteFileBytes(path, bytes);
    EXPECT_TRUE(store.Load(path));
}

// Every entry of the store, in order, as Save writes it.
std::string SavedText(const CIniFile& store)
{
    TempDir dir;
    const std::string path = dir.Path("saved.ini");
    EXPECT_TRUE(store.Save(path));
    return ReadFileBytes(path);
}

// Points at string literals in the test tables and owns nothing.
struct Entry
{
    const char *section, *key, *value;
};

// Save writes each section once, in the order the sections first came, with CR LF line ends;
// loading the file back folds section and key names to lower case and keeps the values.
TEST(IniFile, SavedEntriesLoadBackInOrderWithFoldedNames)
{
    const struct
    {
        const char* name;
        std::vector<Entry> set;
        const char* saved; // nullptr: not looked at
        const char* reloaded;
        // Asked of the store that was loaded back, not of the one SetValue filled.
        std::vector<Entry> lookups;
    } rows[] = {
        {"SectionsOnceWithCrLf",
         {{"Colors", "0", "ff"},
          {"Colors", "1", "ff00"},
          {"Extra", "x", "1"},
          {"Colors", "2", "0"}},
         "[Colors]\r\n0=ff\r\n1=ff00\r\n2=0\r\n[Extra]\r\nx=1\r\n",
         "[colors]\r\n0=ff\r\n1=ff00\r\n2=0\r\n[extra]\r\nx=1\r\n",
         {{"Colors", "0", "ff"},
          {"Colors", "1", "ff00"},
          {"Colors", "2", "0"},
          {"Extra", "x", "1"}}},
        {"FoldedKeys",
         {{"Colors", "0", "ff00FF"},
          {"Extra1", "Name2", "Value"},
          {"Colors", "255", "c0c0c0"},
          {"extra1", "n3", "1"}},
         nullptr,
         "[colors]\r\n0=ff00FF\r\n255=c0c0c0\r\n[extra1]\r\nname2=Value\r\nn3=1\r\n",
         {{"COLORS", "255", "c0c0c0"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CIniFile store;
        // In the first row "Colors"/"2" is set after "Extra", yet it must be saved under the one
        // [Colors] header, because SetValue puts it behind the last entry of its section.
        for (const Entry& entry : row.set) {
            store.SetValue(entry.section, entry.key, entry.value);
        }
        const std::string saved = SavedText(store);
        // Comparing a string with a null pointer is undefined, so rows without an expected text
        // must skip this check.
        if (row.saved) {
            EXPECT_EQ(saved, row.saved);
        }

        CIniFile loaded;
        LoadBytes(loaded, saved);
        // Saving the second store shows what Load kept: names are folded, but a value such as
        // "ff00FF" stays as it was.
        EXPECT_EQ(SavedText(loaded), row.reloaded);
        for (const Entry& entry : row.lookups) {
            EXPECT_EQ(loaded.GetValue(entry.section, entry.key), entry.value)
                << entry.section << "/" << entry.key;
        }
    }
}

TEST(IniFile, LoadSkipsCommentsAndSplitsAtTheFirstEquals)
{
    CIniFile store;
    // The blanks inside the brackets and around the equals sign are trimmed. A line without an
    // equals sign is kept as a name with an empty value, so "junk" is saved as "junk=".
    LoadBytes(store, "; palette\n[ Colors ]\n0 = ff0000\njunk\na=b=c\n");
    EXPECT_EQ(store.GetValue("colors", "0"), "ff0000");
    EXPECT_EQ(store.GetValue("colors", "a"), "b=c");
    // Lookup takes section and name already joined by a slash.
    EXPECT_EQ(store.Lookup("colors/a"), "b=c");
    // An absent entry gives an empty string, the same as an entry whose value is empty.
    EXPECT_EQ(store.GetValue("colors", "b"), "");
    EXPECT_EQ(SavedText(store), "[colors]\r\n0=ff0000\r\njunk=\r\na=b=c\r\n");
}

// The file text is loaded as it stands, and the saved text must match byte for byte, CR LF line
// ends included.
struct LoadCase
{
    const char* name;
    std::string file;
    std::string saved;
};

class IniFileLoad : public testing::TestWithParam<LoadCase>
{
};

TEST_P(IniFileLoad, StoresTheEntriesOfEachLine)
{
    CIniFile store;
    LoadBytes(store, GetParam().file);
    EXPECT_EQ(SavedText(store), GetParam().saved);
}

// Save writes a header where the section changes from one entry to the next and does not gather
// scattered entries. So a, b, a in the file gives two [a] headers, while [a] followed by [A] gives
// one, since both fold to the same section.
INSTANTIATE_TEST_SUITE_P(
    Lines, IniFileLoad,
    testing::Values(
        LoadCase{"EmptyFile", "", ""},
        LoadCase{"BlankLinesAndComments", "\n   \n\t\r\n; palette\n  ; indented\n", ""},
        LoadCase{"FoldsSectionAndNameButNotValue", "[COLORS]\nAbC = XyZ\n",
                 "[colors]\r\nabc=XyZ\r\n"},
        LoadCase{"TrimsEveryKindOfWhiteSpace", " \t[\v s \f]\r\n\f k \t=\v v w \r\n",
                 "[s]\r\nk=v w\r\n"},
        LoadCase{"HeaderWithoutClosingBracket", "[Colors\nk=1\n", "[colors]\r\nk=1\r\n"},
        LoadCase{"TextAfterClosingBracketIgnored", "[Colors] extra\nk=1\n", "[colors]\r\nk=1\r\n"},
        LoadCase{"EmptyName", "[colors]\n=5\n", "[colors]\r\n=5\r\n"},
        LoadCase{"HashStartsNoComment", "[a]\n#x=1\n", "[a]\r\n#x=1\r\n"},
        LoadCase{"SemicolonAfterValueIsValue", "[s]\nk=v ; note\n", "[s]\r\nk=v ; note\r\n"},
        LoadCase{"ValueKeepsFurtherEquals", "[s]\na = b = c\n", "[s]\r\na=b = c\r\n"},
        LoadCase{"NameHoldingSlash", "[s]\na/b=c\n", "[s]\r\na/b=c\r\n"},
        LoadCase{"LastLineWithoutLineEnd", "[s]\nk=v", "[s]\r\nk=v\r\n"},
        LoadCase{"DuplicatesAreKept", "[s]\nk=1\nk=2\n", "[s]\r\nk=1\r\nk=2\r\n"},
        LoadCase{"HeaderAtEverySectionChange", "[a]\nx=1\n[b]\ny=2\n[a]\nz=3\n",
                 "[a]\r\nx=1\r\n[b]\r\ny=2\r\n[a]\r\nz=3\r\n"},
        LoadCase{"RepeatedHeaderInOtherCase", "[a]\nx=1\n[A]\ny=2\n", "[a]\r\nx=1\r\ny=2\r\n"},
        LoadCase{"FoldsAsciiLettersOnly", "[Grün]\nÄpfel=Öl\n", "[grün]\r\nÄpfel=Öl\r\n"},
        // Keys without "/" are saved whole, without a header of their own.
        LoadCase{"BareKeysBeforeTheFirstHeader", "Top=1\nFlag\n[s]\nk=v\n",
                 "top=1\r\nflag=\r\n[s]\r\nk=v\r\n"},
        LoadCase{"BareKeyAfterAHeader", "[s]\nk=v\nLoose\n", "[s]\r\nk=v\r\nloose=\r\n"}),
    CaseName());

// The expected value is empty both for a missing entry and for one stored without a value.
struct GetValueCase
{
    std::string file;
    std::string section;
    std::string name;
    std::string expected;
};

// The key is compared as a whole, which is why section "s" with name "a/b" finds "s/a/b", and an
// empty section finds the "/k" that a "[]" header produces. Of two entries with the same key, the
// one loaded first wins.
TEST(IniFile, GetValueFindsTheFirstEntryOfTheFoldedKey)
{
    const std::vector<GetValueCase> cases = {
        {"[COLORS]\n0=1\n", "Colors", "0", "1"},
        {"[s]\nName = Red\n", "S", "NAME", "Red"},
        {"[s]\nk=1\nk=2\n", "s", "k", "1"},
        {"[s]\n0=ff\n", "s", "1", ""},
        {"[s]\n=5\n", "s", "", "5"},
        {"[s]\na/b=c\n", "s", "a/b", "c"},
        {"[]\nk=1\n", "", "k", "1"},
        // Entries before the first header have bare names that no section + "/" + name matches.
        {"top=1\n[s]\n", "", "top", ""},
        {"top=1\n[s]\n", "s", "top", ""},
        // Only ASCII letters fold: "Ü" does not match "ü".
        {"[Grün]\nK=v\n", "GRüN", "k", "v"},
        {"[Grün]\nK=v\n", "GRÜN", "k", ""},
    };
    for (const GetValueCase& c : cases) {
        CIniFile store;
        LoadBytes(store, c.file);
        EXPECT_EQ(store.GetValue(c.section, c.name), c.expected)
            << "file: \"" << c.file << "\", section: " << c.section << ", name: " << c.name;
    }
}

TEST(IniFile, LookupFindsBareKeysByTheirFoldedText)
{
    CIniFile store;
    LoadBytes(store, "Top=1\n[s]\nk=v\n");
    EXPECT_EQ(store.Lookup("TOP"), "1");
    EXPECT_EQ(store.Lookup("S/K"), "v");
    // The match is on the full key and not on a prefix, so "s/" does not find "s/k".
    EXPECT_EQ(store.Lookup("s/"), "");
    EXPECT_EQ(store.Lookup(""), "");
}

TEST(IniFile, KeySectionAndNameSplitAtTheFirstSlash)
{
    EXPECT_EQ(CIniFile::GetKeySection("colors/0"), "colors");
    EXPECT_EQ(CIniFile::GetKeyName("colors/0"), "0");
    // A name may hold a slash but a section may not: section "a/b" with name "c" would split into
    // "a" and "b/c".
    EXPECT_EQ(CIniFile::GetKeySection("a/b/c"), "a");
    EXPECT_EQ(CIniFile::GetKeyName("a/b/c"), "b/c");
    EXPECT_EQ(CIniFile::GetKeySection("/k"), "");
    EXPECT_EQ(CIniFile::GetKeyName("/k"), "k");
    EXPECT_EQ(CIniFile::GetKeySection("s/"), "s");
    EXPECT_EQ(CIniFile::GetKeyName("s/"), "");
    // Both parts of a bare key are empty, so its text can be had only from the key itself.
    EXPECT_EQ(CIniFile::GetKeySection("bare"), "");
    EXPECT_EQ(CIniFile::GetKeyName("bare"), "");
}

TEST(IniFile, LoadOfAFileThatCannotBeOpenedFailsAndKeepsTheStore)
{
    TempDir dir;
    CIniFile store;
    store.SetValue("s", "k", "v");
    EXPECT_FALSE(store.Load(dir.Path("missing.ini")));
    // A directory is treated like a missing file: the result is false and nothing is thrown.
    EXPECT_FALSE(store.Load(dir.Dir()));
    EXPECT_EQ(SavedText(store), "[s]\r\nk=v\r\n");

    CIniFile empty;
    EXPECT_FALSE(empty.Load(dir.Path("missing.ini")));
    EXPECT_EQ(SavedText(empty), "");
}

// Load neither clears the store nor replaces values. The second "k" lands behind the first, where
// GetValue does not reach it, so a file that is to override earlier values has to go into an empty
// store.
TEST(IniFile, LoadAppendsBehindTheEntriesAlreadyHeld)
{
    CIniFile store;
    LoadBytes(store, "[s]\nk=first\na=1\n");
    LoadBytes(store, "[s]\nk=second\n[t]\nb=2\n");
    EXPECT_EQ(store.GetValue("s", "k"), "first");
    EXPECT_EQ(store.GetValue("s", "a"), "1");
    EXPECT_EQ(store.GetValue("t", "b"), "2");
    EXPECT_EQ(SavedText(store), "[s]\r\nk=first\r\na=1\r\nk=second\r\n[t]\r\nb=2\r\n");
}

TEST(IniFile, CrLfAndLfFilesLoadTheSame)
{
    const std::vector<std::string> lines = {"; palette", "[Colors]", "0 = ff", "", "1=ff00"};
    std::string lf;
    std::string crlf;
    for (const std::string& line : lines) {
        lf += line + "\n";
        crlf += line + "\r\n";
    }
    const std::string expected = "[colors]\r\n0=ff\r\n1=ff00\r\n";
    // Besides both line endings, each text is also tried with its last line end cut off.
    for (const std::string& file :
         {lf, crlf, lf.substr(0, lf.size() - 1), crlf.substr(0, crlf.size() - 2)}) {
        CIniFile store;
        LoadBytes(store, file);
        EXPECT_EQ(SavedText(store), expected) << "file: \"" << file << "\"";
        EXPECT_EQ(store.GetValue("colors", "1"), "ff00");
    }
}

TEST(IniFile, LoadReadsLinesLongerThanTheFileBufferWhole)
{
    std::string value;
    // The letters repeat every 26 bytes, which does not divide 64 KiB, so a block that was lost or
    // read twice would shift the pattern and show up in the comparison. The extra 7 keeps the
    // length off a block boundary.
    for (std::size_t i = 0; value.size() < 3 * 64 * 1024 + 7; ++i) {
        value += static_cast<char>('a' + i % 26);
    }
    CIniFile store;
    LoadBytes(store, "[s]\r\nlong=" + value + "\r\nnext=1\r\n");
    EXPECT_EQ(store.GetValue("s", "long"), value);
    // Shows that reading goes on at the right place after the long line.
    EXPECT_EQ(store.GetValue("s", "next"), "1");
}

// The line starts with the mark and not with a bracket, so it is stored as a name without a value.
// No section is open after it, and "0=ff" becomes a bare key that only Lookup can find.
TEST(IniFile, ByteOrderMarkTurnsTheFirstHeaderIntoABareKey)
{
    const std::string bom = "\xEF\xBB\xBF";
    CIniFile store;
    LoadBytes(store, bom + "[Colors]\r\n0=ff\r\n");
    EXPECT_EQ(store.GetValue("colors", "0"), "");
    EXPECT_EQ(store.Lookup("0"), "ff");
    EXPECT_EQ(SavedText(store), bom + "[colors]=\r\n0=ff\r\n");
}

// The second call matches "A/k" whatever the case and changes only the value, so the header is
// still written as [A].
TEST(IniFile, SetValueReplacesIgnoringCaseAndKeepsTheStoredKey)
{
    CIniFile store;
    store.SetValue("A", "k", "1");
    store.SetValue("a", "K", "2");
    EXPECT_EQ(SavedText(store), "[A]\r\nk=2\r\n");
    // Lookup folds the key it is given but compares byte for byte, so no look-up finds a key
    // that SetValue stored with upper-case letters.
    EXPECT_EQ(store.GetValue("A", "k"), "");
    EXPECT_EQ(store.Lookup("A/k"), "");
}

TEST(IniFile, SetValueInsertsBehindTheLastEntryOfItsSection)
{
    CIniFile store;
    LoadBytes(store, "[a]\nx=1\n[b]\ny=2\n[a]\nz=3\n");
    // Goes behind y=2, before the second [a] block. Although the section is given as "B", no [B]
    // header appears.
    store.SetValue("B", "q", "5");
    // The section occurs twice in the store, and the new entry goes behind z=3, its last entry,
    // not behind x=1.
    store.SetValue("A", "w", "4");
    store.SetValue("c", "n", "6");
    // This key exists already, so its value changes in place and no line is added.
    store.SetValue("A", "X", "9");
    EXPECT_EQ(SavedText(store),
              "[a]\r\nx=9\r\n[b]\r\ny=2\r\nq=5\r\n[a]\r\nz=3\r\nw=4\r\n[c]\r\nn=6\r\n");
}

TEST(IniFile, SaveOfAnEmptyStoreTruncatesTheFile)
{
    TempDir dir;
    const std::string path = dir.Path("palette.ini");
    // Old content is put there first, so that an empty result proves Save emptied the file.
    WriteFileBytes(path, "[old]\r\nk=v\r\n");
    CIniFile store;
    EXPECT_TRUE(store.Save(path));
    EXPECT_EQ(ReadFileBytes(path), "");
}

TEST(IniFile, SaveFailsWhenTheFileCannotBeCreated)
{
    TempDir dir;
    CIniFile store;
    store.SetValue("s", "k", "v");
    // Save does not create missing directories.
    EXPECT_FALSE(store.Save(dir.Path("missing/palette.ini")));
    EXPECT_FALSE(store.Save(dir.Dir()));
}

// Save writes names without escaping and Load splits at the first equals sign, so "a=b" with value
// "c" returns as "a" with value "b=c". A name must not hold an equals sign if it is to be found
// again after loading.
TEST(IniFile, NameHoldingEqualsDoesNotSurviveTheRoundTrip)
{
    CIniFile store;
    store.SetValue("s", "a=b", "c");
    const std::string saved = SavedText(store);
    EXPECT_EQ(saved, "[s]\r\na=b=c\r\n");

    CIniFile loaded;
    LoadBytes(loaded, saved);
    EXPECT_EQ(loaded.GetValue("s", "a"), "b=c");
    EXPECT_EQ(loaded.GetValue("s", "a=b"), "");
}

TEST(IniFile, ReadErrorPropagatesAndKeepsTheEntriesHeld)
{
    // The kernel answers a read at offset 0 of a process's own memory with EIO.
    const std::string path = "/proc/self/mem";
    {
        // Tried beforehand because Load gives false without throwing when the file cannot be
        // opened, and the test would then fail for a reason it does not mean to check.
        CStdioFile probe;
        if (!probe.Open(path, CFile::modeRead)) {
            GTEST_SKIP() << path << " cannot be opened here";
        }
    }
    CIniFile store;
    store.SetValue("s", "k", "v");
    // Callers of Load have two failures to handle: false when opening fails, an exception when
    // reading does.
    EXPECT_THROW(store.Load(path), CFileException);
    EXPECT_EQ(SavedText(store), "[s]\r\nk=v\r\n");
}

TEST(IniFile, AWriteErrorPropagatesAndLeavesNoPartFile)
{
    // A short value fails only when Close writes out the buffer; a value larger than the buffer
    // fails while it is being written. Either way nothing half-written is left behind.
    for (const std::size_t valueSize : {std::size_t{1000}, std::size_t{200 * 1024}}) {
        const std::string value(valueSize, 'v');
        CIniFile store;
        store.SetValue("s", "k", value);

        TempDir dir;
        const std::string path = dir.Path("palette.ini");
        {
            // The limit of 512 bytes is below both sizes, 1000 and 204800, so neither value can be
            // written whole.
            FileSizeLimit sizeLimit(512);
            EXPECT_THROW(store.Save(path), CFileException) << "value size " << valueSize;
        }
        EXPECT_FALSE(std::filesystem::exists(path)) << "value size " << valueSize;
        // An empty directory also rules out a remnant under some other name, which the check of
        // the path alone would miss.
        EXPECT_TRUE(std::filesystem::is_empty(dir.Dir())) << "value size " << valueSize;
    }
}

} // namespace
