#include "ui/FileWatcher.h"
#include "ui/VellumDoc.h"

#include "MapFileWriter.h"
#include "support/CaseName.h"
#include "support/MapFixtures.h"
#include "support/TempDir.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Long enough for a loaded machine and a sanitizer build; a passing test waits far less.
constexpr int kPatience = 10000;
// Past the settling time, to see that nothing more comes.
constexpr int kQuiet = 3 * CVellumDoc::kSettleMilliseconds;

std::string Map(int width, int height, std::uint32_t first)
{
    std::vector<std::uint32_t> cells;
    for (int i = 0; i < width * height; ++i) {
        cells.push_back((first + static_cast<std::uint32_t>(i)) & 0xFF);
    }
    return EncodeMapFile(Header(width, height), cells);
}

ino_t InodeOf(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

// A document that follows its file through a watcher of its own, on files in the test's folder.
class DocumentOnDisk : public ::testing::Test
{
protected:
    // Waits for the next outcome and returns it.
    std::pair<bool, QString> NextOutcome()
    {
        const int before = m_outcomes.count();
        if (!QTest::qWaitFor([&] { return m_outcomes.count() > before; }, kPatience)) {
            ADD_FAILURE() << "no reload";
            return {false, {}};
        }
        const QList<QVariant> last = m_outcomes.last();
        return {last.at(0).toBool(), last.at(1).toString()};
    }

    void ExpectGrid(int width, int height, std::uint32_t first)
    {
        const std::vector<std::uint32_t> expected = [&] {
            std::vector<std::uint32_t> cells;
            for (int i = 0; i < width * height; ++i) {
                cells.push_back((first + static_cast<std::uint32_t>(i)) & 0xFF);
            }
            return cells;
        }();
        EXPECT_EQ(m_doc.GetGrid().GetWidth(), width);
        EXPECT_EQ(m_doc.GetGrid().GetHeight(), height);
        EXPECT_EQ(GridValues(m_doc.GetGrid()), expected);
    }

    TempDir m_dir;
    CFileWatcher m_watcher;
    CVellumDoc m_doc{&m_watcher};
    CMapGrid* m_grid = &m_doc.GetGrid();
    QSignalSpy m_outcomes{&m_doc, &CVellumDoc::reloaded};
    QSignalSpy m_changes{&m_doc, &CVellumDoc::gridChanged};
};

class MapReload : public DocumentOnDisk
{
protected:
    // The map's name and its folder's, within the test's folder, are bytes that need not be text.
    explicit MapReload(const std::string& folder = std::string(), const std::string& name = "a.map")
        : m_folder(folder.empty() ? m_dir.Dir() : m_dir.Path(folder)), m_path(m_folder + "/" + name)
    {
    }

    void SetUp() override
    {
        if (m_folder != m_dir.Dir()) {
            ASSERT_EQ(::mkdir(m_folder.c_str(), 0700), 0);
        }
        WriteFileBytes(m_path, Map(2, 2, 10));
        ASSERT_TRUE(m_doc.OpenFile(m_path));
        ASSERT_EQ(GridValues(m_doc.GetGrid()), (std::vector<std::uint32_t>{10, 11, 12, 13}));
    }

    void ReplaceByRename(const std::string& bytes)
    {
        const std::string temporary = m_folder + "/.map.new";
        WriteFileBytes(temporary, bytes);
        ASSERT_EQ(std::rename(temporary.c_str(), m_path.c_str()), 0);
    }

    std::string m_folder;
    std::string m_path;
};

struct WatchedName
{
    const char* name;
    const char* folder; // empty: the test's folder itself
    const char* file;
    const char* shown; // in the status bar, where a byte that is no UTF-8 cannot show as itself
};

class MapReloadNames : public MapReload, public ::testing::WithParamInterface<WatchedName>
{
protected:
    MapReloadNames() : MapReload(GetParam().folder, GetParam().file) {}
};

TEST_P(MapReloadNames, AFileRewrittenInPlaceIsReadAgain)
{
    const ino_t inode = InodeOf(m_path);
    WriteFileBytes(m_path, Map(3, 1, 20));
    ASSERT_EQ(InodeOf(m_path), inode);
    const auto [ok, message] = NextOutcome();
    EXPECT_TRUE(ok);
    EXPECT_EQ(message.toStdString(), std::string("Reloaded ") + GetParam().shown);
    ExpectGrid(3, 1, 20);
    EXPECT_EQ(m_changes.count(), 1);
    EXPECT_EQ(&m_doc.GetGrid(), m_grid);
}

// A rename leaves the watch on the old file: the next change, in place, is only seen when the
// watch was made again on the new one.
TEST_P(MapReloadNames, AFileReplacedByARenameIsReadAgainAndStaysWatched)
{
    const ino_t inode = InodeOf(m_path);
    ReplaceByRename(Map(1, 3, 30));
    ASSERT_NE(InodeOf(m_path), inode);
    EXPECT_TRUE(NextOutcome().first);
    ExpectGrid(1, 3, 30);

    QTest::qWait(kQuiet);
    const int outcomes = m_outcomes.count();
    WriteFileBytes(m_path, Map(2, 1, 40));
    EXPECT_TRUE(NextOutcome().first);
    ExpectGrid(2, 1, 40);
    EXPECT_EQ(m_outcomes.count(), outcomes + 1);

    ReplaceByRename(Map(4, 1, 50));
    EXPECT_TRUE(NextOutcome().first);
    ExpectGrid(4, 1, 50);
    EXPECT_EQ(&m_doc.GetGrid(), m_grid);
}

INSTANTIATE_TEST_SUITE_P(
    Names, MapReloadNames,
    ::testing::Values(WatchedName{"Utf8", "", "a.map", "a.map"},
                      WatchedName{"Latin1File", "", "lat\xe9.map", u8"lat\uFFFD.map"},
                      WatchedName{"Latin1Folder", "d\xe9j\xe0", "a.map", "a.map"}),
    CaseName());

struct UnreadableCase
{
    const char* what;
    std::string bytes;
    const char* message;
};

// Whatever the file holds now, the map read before stays, and the status bar is told why.
TEST_F(MapReload, AFileThatNoLongerReadsKeepsTheOldMap)
{
    const std::string whole = Map(3, 3, 60);
    const UnreadableCase cases[] = {
        {"not a map", "just some text", "a.map is not a complete map."},
        {"cut short", whole.substr(0, whole.size() - 6), "a.map is not a complete map."},
        {"empty", "", "a.map is not a complete map."},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.what);
        QTest::qWait(kQuiet);
        const int changes = m_changes.count();
        WriteFileBytes(m_path, c.bytes);
        const auto [ok, message] = NextOutcome();
        EXPECT_FALSE(ok);
        EXPECT_EQ(message.toStdString(),
                  std::string(c.message) + " The map shown is the one read before.");
        ExpectGrid(2, 2, 10);
        EXPECT_EQ(m_changes.count(), changes);
    }
}

// The folder's watch sees the file come back after it was removed.
TEST_F(MapReload, ARemovedFileKeepsTheOldMapUntilItComesBack)
{
    ASSERT_EQ(std::remove(m_path.c_str()), 0);
    const auto [ok, message] = NextOutcome();
    EXPECT_FALSE(ok);
    EXPECT_EQ(message.toStdString(),
              m_path + " was not found. The map shown is the one read before.");
    ExpectGrid(2, 2, 10);
    EXPECT_EQ(m_changes.count(), 0);

    QTest::qWait(kQuiet);
    WriteFileBytes(m_path, Map(1, 1, 70));
    EXPECT_TRUE(NextOutcome().first);
    ExpectGrid(1, 1, 70);
}

// Changes closer together than the settling time are read once, the last version, after the last
// change: a timer started by the first change alone would read an earlier one too.
TEST_F(MapReload, QuickChangesAreReadOnceAfterTheySettle)
{
    const int gap = CVellumDoc::kSettleMilliseconds / 4;
    for (std::uint32_t version = 0; version < 6; ++version) {
        WriteFileBytes(m_path, Map(2, 1, 100 + version));
        QTest::qWait(gap);
    }
    EXPECT_TRUE(NextOutcome().first);
    ExpectGrid(2, 1, 105);
    QTest::qWait(kQuiet);
    EXPECT_EQ(m_outcomes.count(), 1);
    EXPECT_EQ(m_changes.count(), 1);
}

// Folder changes that leave the map's file as it was read do not read it again.
TEST_F(MapReload, OtherFilesOfTheFolderAreIgnored)
{
    WriteFileBytes(m_dir.Path("b.map"), Map(1, 1, 1));
    ASSERT_EQ(std::remove(m_dir.Path("b.map").c_str()), 0);
    QTest::qWait(kQuiet);
    EXPECT_EQ(m_outcomes.count(), 0);
}

TEST_F(MapReload, ReloadReadsAtOnce)
{
    WriteFileBytes(m_path, Map(3, 2, 80));
    EXPECT_TRUE(m_doc.Reload());
    ExpectGrid(3, 2, 80);
    ASSERT_EQ(m_outcomes.count(), 1);
    EXPECT_EQ(m_outcomes.first().at(1).toString(), "Reloaded a.map");
    EXPECT_EQ(m_changes.count(), 1);

    ASSERT_EQ(std::remove(m_path.c_str()), 0);
    EXPECT_FALSE(m_doc.Reload());
    ExpectGrid(3, 2, 80);
    EXPECT_EQ(m_changes.count(), 1);
}

// Another document on the same files, closed, takes only its own share of the watches: ending a
// watch that this one uses too would tell it that its file went.
TEST_F(MapReload, ClosingADocumentOnTheSameFileKeepsThisOneFollowed)
{
    {
        CVellumDoc other(&m_watcher);
        ASSERT_TRUE(other.OpenFile(m_path));
    }
    QTest::qWait(kQuiet);
    EXPECT_EQ(m_outcomes.count(), 0);
    WriteFileBytes(m_path, Map(3, 1, 20));
    EXPECT_TRUE(NextOutcome().first);
    ExpectGrid(3, 1, 20);
}

struct Link
{
    const char* name;
    const char* target; // relative to the link's folder, or else to the test's folder
    bool absolute;      // made absolute, in the test's folder
};

struct RemadeCase
{
    const char* name;
    const char* opened; // within the test's folder, as are the names below
    std::vector<Link> links;
    const char* file;       // the map's file, which the name opened leads to
    const char* removed;    // with everything in it
    bool lossReadInBetween; // the removal is read before anything comes back
};

// Files and folders on the way to the map removed and made again, with the map copied back in,
// either at once or after the document has read that it is gone. The file itself is followed
// again afterwards.
class MapReloadRemade : public DocumentOnDisk, public ::testing::WithParamInterface<RemadeCase>
{
protected:
    void SetUp() override
    {
        const RemadeCase& c = GetParam();
        std::filesystem::create_directories(FolderOf(c.file));
        WriteFileBytes(m_dir.Path(c.file), Map(2, 2, 10));
        for (const Link& link : c.links) {
            std::filesystem::create_directories(FolderOf(link.name));
            std::filesystem::create_symlink(link.absolute ? m_dir.Path(link.target) : link.target,
                                            m_dir.Path(link.name));
        }
        ASSERT_TRUE(m_doc.OpenFile(m_dir.Path(c.opened)));
        ExpectGrid(2, 2, 10);
    }

    std::filesystem::path FolderOf(const char* name)
    {
        return std::filesystem::path(m_dir.Path(name)).parent_path();
    }
};

TEST_P(MapReloadRemade, TheMapCopiedBackIsReadAndFollowed)
{
    const RemadeCase& c = GetParam();
    ASSERT_GT(std::filesystem::remove_all(m_dir.Path(c.removed)), 0u);
    if (c.lossReadInBetween) {
        // As the status bar shows it, where a byte that is no UTF-8 cannot show as itself.
        const std::string lost =
            m_dir.Path(c.opened) + " was not found. The map shown is the one read before.";
        const auto [ok, message] = NextOutcome();
        EXPECT_FALSE(ok);
        EXPECT_EQ(message.toStdString(), QString::fromStdString(lost).toStdString());
    }
    std::filesystem::create_directories(FolderOf(c.file));
    if (c.lossReadInBetween) {
        QTest::qWait(kQuiet); // only folders came back: nothing to read yet
    }
    const int outcomes = m_outcomes.count();
    WriteFileBytes(m_dir.Path(c.file), Map(3, 1, 20));
    EXPECT_TRUE(NextOutcome().first);
    ExpectGrid(3, 1, 20);
    EXPECT_EQ(m_outcomes.count(), outcomes + 1);

    QTest::qWait(kQuiet);
    WriteFileBytes(m_dir.Path(c.file), Map(1, 2, 30));
    EXPECT_TRUE(NextOutcome().first);
    ExpectGrid(1, 2, 30);
    EXPECT_EQ(&m_doc.GetGrid(), m_grid);
}

const Link kToOther{"rl/link.map", "../other/X.map", false};

INSTANTIATE_TEST_SUITE_P(
    Cases, MapReloadRemade,
    ::testing::Values(
        RemadeCase{"FolderAtOnce", "sub/m.map", {}, "sub/m.map", "sub", false},
        RemadeCase{"FolderAfterTheLoss", "sub/m.map", {}, "sub/m.map", "sub", true},
        RemadeCase{"FoldersAfterTheLoss", "top/sub/m.map", {}, "top/sub/m.map", "top", true},
        RemadeCase{"Latin1Folder", "d\xe9j\xe0/m.map", {}, "d\xe9j\xe0/m.map", "d\xe9j\xe0", true},
        RemadeCase{
            "LinkTargetAtOnce", "rl/link.map", {kToOther}, "other/X.map", "other/X.map", false},
        RemadeCase{"LinkTargetAfterTheLoss",
                   "rl/link.map",
                   {kToOther},
                   "other/X.map",
                   "other/X.map",
                   true},
        RemadeCase{"LinkTargetFolder", "rl/link.map", {kToOther}, "other/X.map", "other", true},
        RemadeCase{"AbsoluteLinkTarget",
                   "rl/link.map",
                   {{"rl/link.map", "other/X.map", true}},
                   "other/X.map",
                   "other/X.map",
                   true},
        RemadeCase{
            "TargetOfLinksInARow",
            "rl/link.map",
            {{"rl/link.map", "../mid/hop.map", false}, {"mid/hop.map", "../other/X.map", false}},
            "other/X.map",
            "other/X.map",
            true}),
    CaseName());

TEST(MapReloadWithoutFile, ReloadOfANewDocumentSaysThereIsNoFile)
{
    CVellumDoc doc;
    ASSERT_TRUE(doc.OnNewDocument());
    doc.SetTitle("Vellum1");
    QSignalSpy outcomes(&doc, &CVellumDoc::reloaded);
    EXPECT_FALSE(doc.Reload());
    ASSERT_EQ(outcomes.count(), 1);
    EXPECT_FALSE(outcomes.first().at(0).toBool());
    EXPECT_EQ(outcomes.first().at(1).toString(), "Vellum1 has no file to read again.");
}

} // namespace
