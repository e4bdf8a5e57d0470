/*
 * Checks the list of recently used files and the shortened form of a path for the menu. Adding
 * files one by one puts the newest in front, while setting the whole list keeps the order given;
 * both remove repeats and stop at the length passed to the constructor. Rows build their own list,
 * so none depends on another. Abbreviation is a free function, tested apart from the list with a
 * limit of 30 characters.
 */
#include "util/RecentFileList.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Files = std::vector<std::string>;

struct AddCase
{
    const char* name;
    Files added; // oldest first
    // Newest first, so it is the reverse of added unless a file repeats or drops out.
    Files expected;
};

class RecentFileListAdd : public testing::TestWithParam<AddCase>
{
};

TEST_P(RecentFileListAdd, KeepsTheNewestFirstWithoutRepeats)
{
    CRecentFileList list(6);
    for (const std::string& path : GetParam().added) {
        list.Add(path);
    }
    EXPECT_EQ(list.GetFiles(), GetParam().expected);
}

// After a, b, c the list is c, b, a; adding a again takes it from the end and puts it in front,
// giving a, c, b and no second a.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFileListAdd,
    testing::Values(AddCase{"NewestFirst", {"a", "b", "c"}, {"c", "b", "a"}},
                    AddCase{"RepeatMovesToTheFront", {"a", "b", "c", "a"}, {"a", "c", "b"}},
                    AddCase{"NewestAgainChangesNothing", {"a", "b", "b"}, {"b", "a"}},
                    AddCase{"OldestDropsBeyondSix",
                            {"a", "b", "c", "d", "e", "f", "g"},
                            {"g", "f", "e", "d", "c", "b"}}),
    CaseName());

struct SetCase
{
    const char* name;
    Files stored; // File1 first, as read from the settings
    Files expected;
};

class RecentFileListSet : public testing::TestWithParam<SetCase>
{
};

TEST_P(RecentFileListSet, TakesTheStoredOrderAndReplacesTheList)
{
    CRecentFileList list(6);
    // "old" stands in no expected list, so a SetFiles that merged instead of replacing would fail,
    // even with nothing stored.
    list.Add("old");
    list.SetFiles(GetParam().stored);
    EXPECT_EQ(list.GetFiles(), GetParam().expected);
}

// The front of the stored list counts as newest, so the limit cuts at the other end than in a
// series of adds: of a to g, g is lost here, but a is lost there.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecentFileListSet,
    testing::Values(
        SetCase{"KeepsOrder", {"a", "b", "c"}, {"a", "b", "c"}},
        // Unused settings entries read as empty names.
        SetCase{"SkipsEmptyEntries", {"a", "", "b", "", "", ""}, {"a", "b"}},
        SetCase{"FirstOfARepeatWins", {"a", "b", "a"}, {"a", "b"}},
        SetCase{"CapsAtSix", {"a", "b", "c", "d", "e", "f", "g"}, {"a", "b", "c", "d", "e", "f"}},
        SetCase{"EmptyClears", {}, {}}),
    CaseName());

struct AbbreviateCase
{
    const char* name;
    std::string path;
    std::string expected;
};

class AbbreviatePathTo30 : public testing::TestWithParam<AbbreviateCase>
{
};

TEST_P(AbbreviatePathTo30, ShortensForTheMenu)
{
    EXPECT_EQ(AbbreviatePath(GetParam().path, 30), GetParam().expected);
}

// The first folder and "..." stay in front, and parts are taken from the end while the whole fits.
// "/home/.../region/north.map" has 26 characters; "/maps" would make it 31, so it stays out. If
// not even the name fits behind the head, the name stands alone, and it is never cut, even beyond
// the limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, AbbreviatePathTo30,
    testing::Values(AbbreviateCase{"ShortFitsWhole", "/home/ann/maps/a.map",
                                   "/home/ann/maps/a.map"},
                    AbbreviateCase{"ExactlyThirtyFitsWhole", "/home/ann/maps/region/n123.map",
                                   "/home/ann/maps/region/n123.map"},
                    // 31 characters: one too many, so the middle folders give way.
                    AbbreviateCase{"OneTooLong", "/home/ann/maps/region/n1234.map",
                                   "/home/.../region/n1234.map"},
                    AbbreviateCase{"KeepsAsManyLastPartsAsFit",
                                   "/home/ann/projects/vellum/maps/region/north.map",
                                   "/home/.../region/north.map"},
                    AbbreviateCase{"OnlyTheNameFitsBehindTheHead",
                                   "/home/ann/projects/vellum/northern_regions.map",
                                   "/home/.../northern_regions.map"},
                    AbbreviateCase{"NameTooLongForTheHead",
                                   "/home/ann/projects/vellum/the_northern_regions.map",
                                   "the_northern_regions.map"},
                    AbbreviateCase{"NameLongerThanTheLimit",
                                   "/home/ann/maps/a_name_much_longer_than_thirty_characters.map",
                                   "a_name_much_longer_than_thirty_characters.map"},
                    // "\\" is part of a name, no folder to cut at.
                    AbbreviateCase{"BackslashInANameIsNoFolder",
                                   "/home/ann/projects/the_northern_regions\\n.map",
                                   "the_northern_regions\\n.map"},
                    AbbreviateCase{"BareNameLongerThanTheLimit",
                                   "a_name_much_longer_than_thirty_characters.map",
                                   "a_name_much_longer_than_thirty_characters.map"}),
    CaseName());

} // namespace
