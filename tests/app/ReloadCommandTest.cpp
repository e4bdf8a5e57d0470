// File > Reload (F5) and what the status bar says after any reload, by hand or when the file
// changed on disk.

#include "ShellFixture.h"

#include "MapFileWriter.h"
#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "map/MapSizeText.h"
#include "res/Resource.h"
#include "support/CaseName.h"
#include "support/FileLimits.h"
#include "support/MapFixtures.h"
#include "support/ModalDriver.h"
#include "support/TempDir.h"
#include "ui/VellumDoc.h"
#include "ui/VellumView.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QTest>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

constexpr int kPatience = 10000;
constexpr int kQuiet = 3 * CVellumDoc::kSettleMilliseconds;

int InotifyInstances()
{
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code error;
        count += std::filesystem::read_symlink(entry.path(), error) == "anon_inode:inotify";
    }
    return count;
}

class ReloadCommand : public ShellFixture
{
protected:
    QString Status() { return Frame().statusBar()->currentMessage(); }
    bool WaitForStatus(const QString& status)
    {
        return QTest::qWaitFor([&] { return Status() == status; }, kPatience);
    }
    QAction* Reload() { return Frame().GetAction(ID_FILE_RELOAD); }
    std::string ShownSize()
    {
        return GetMapSizeText(Active()->GetView()->GetDocument()->GetGrid()).English();
    }
};

// Only a document read from a file can read it again.
TEST_F(ReloadCommand, IsEnabledForAWindowOnAFile)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(Reload()->shortcut(), QKeySequence("F5"));
    EXPECT_FALSE(Reload()->isEnabled()) << "Vellum1 has no file";
    ASSERT_NE(m_app->OpenDocumentFile(Map("a.map")), nullptr);
    EXPECT_TRUE(Reload()->isEnabled());
    CloseAll();
    EXPECT_FALSE(Reload()->isEnabled());
}

TEST_F(ReloadCommand, F5ReadsTheActiveMapAgainAndSaysSo)
{
    const std::string a = Map("a.map", 4, 3), b = Map("b.map", 2, 2);
    ASSERT_TRUE(m_app->InitInstance({a, b}));
    ASSERT_TRUE(ShowFrame());
    Frame().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
    ASSERT_EQ(Active()->windowTitle(), "b.map");

    // Written and read at once, before the watch's settling time is up.
    WriteFileBytes(b, EncodeMapFile(Header(5, 1), {1, 2, 3, 4, 5}));
    QTest::keyClick(&Frame(), Qt::Key_F5);
    EXPECT_EQ(Status(), "Reloaded b.map");
    EXPECT_EQ(ShownSize(), "MapSize=5 x 1");

    WriteFileBytes(b, "garbage");
    Reload()->trigger();
    EXPECT_EQ(Status(), "b.map is not a complete map. The map shown is the one read before.");
    EXPECT_EQ(ShownSize(), "MapSize=5 x 1");
}

// A file changed on disk is read once it settles. The status bar tells the outcome while the
// map's window is the active one: a map whose window is not tells it once it is, and the message
// goes when another window becomes active.
TEST_F(ReloadCommand, AChangeOnDiskIsToldInTheStatusBarOfItsWindow)
{
    const std::string a = Map("a.map", 4, 3), b = Map("b.map");
    ASSERT_TRUE(m_app->InitInstance({a, b}));
    Frame().statusBar()->clearMessage();
    QMdiSubWindow* aWindow = Windows()[0];
    QMdiSubWindow* bWindow = Windows()[1];
    ASSERT_EQ(Active(), bWindow);
    WriteFileBytes(a, EncodeMapFile(Header(7, 2), std::vector<std::uint32_t>(14, 1)));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return GetMapSizeText(m_app->GetDocuments()[0]->GetGrid()).English() == "MapSize=7 x 2";
        },
        kPatience));
    EXPECT_EQ(Status(), "");
    Frame().GetMdiArea()->setActiveSubWindow(aWindow);
    EXPECT_EQ(Status(), "Reloaded a.map");

    WriteFileBytes(a, "");
    EXPECT_TRUE(WaitForStatus("a.map is not a complete map. The map shown is the one read before."))
        << Status().toStdString();
    Frame().GetMdiArea()->setActiveSubWindow(bWindow);
    EXPECT_EQ(Status(), "");
    Frame().GetMdiArea()->setActiveSubWindow(aWindow);
    EXPECT_EQ(Status(), "") << "told once";
}

// A folder made under the map's name is told as one.
TEST_F(ReloadCommand, AFolderInPlaceOfTheMapIsToldAsOne)
{
    const std::string a = Map("live.map", 4, 3);
    ASSERT_TRUE(m_app->InitInstance({a}));
    std::filesystem::remove(a);
    std::filesystem::create_directory(a);
    Reload()->trigger();
    EXPECT_EQ(Status(), "live.map is a folder now. The map shown is the one read before.");
    EXPECT_EQ(ShownSize(), "MapSize=4 x 3");
}

struct LossCase
{
    const char* name;
    const char* opened;  // within the test's folder, as are the names below
    const char* file;    // the map's file; another name opened is a link to it
    const char* removed; // with everything in it
};

class ReloadAfterLoss : public ReloadCommand, public ::testing::WithParamInterface<LossCase>
{
};

// The map's file, or its folder, removed and made again by hand, as another map: the window reads
// that it is gone, then shows the new map.
TEST_P(ReloadAfterLoss, TheMapMadeAgainIsShown)
{
    const LossCase& c = GetParam();
    const std::filesystem::path opened = m_dir.Path(c.opened), file = m_dir.Path(c.file);
    std::filesystem::create_directories(file.parent_path());
    Map(c.file, 4, 3);
    const std::string other = Map("other.map", 5, 1);
    if (opened != file) {
        std::filesystem::create_directories(opened.parent_path());
        std::filesystem::create_symlink(std::filesystem::relative(file, opened.parent_path()),
                                        opened);
    }
    ASSERT_TRUE(m_app->InitInstance({opened}));
    ASSERT_EQ(ShownSize(), "MapSize=4 x 3");

    std::filesystem::remove_all(m_dir.Path(c.removed));
    EXPECT_TRUE(WaitForStatus(QString::fromStdString(
        opened.string() + " was not found. The map shown is the one read before.")))
        << Status().toStdString();
    std::filesystem::create_directories(file.parent_path());
    std::filesystem::copy_file(other, file);
    EXPECT_TRUE(WaitForStatus(QString::fromStdString("Reloaded " + opened.filename().string())))
        << Status().toStdString();
    EXPECT_EQ(ShownSize(), "MapSize=5 x 1");
}

INSTANTIATE_TEST_SUITE_P(Cases, ReloadAfterLoss,
                         ::testing::Values(LossCase{"Folder", "sub/m.map", "sub/m.map", "sub"},
                                           LossCase{"LinkTarget", "rl/link.map", "other/X.map",
                                                    "other/X.map"}),
                         CaseName());

// Every map follows its file through one inotify instance: 300 maps open and are followed within
// 256 descriptors.
TEST_F(ReloadCommand, ManyMapsShareOneWatcher)
{
    std::vector<std::string> maps;
    for (int i = 0; i < 300; ++i) {
        maps.push_back(Map("m" + std::to_string(i) + ".map"));
    }
    m_app.reset();
    const int before = InotifyInstances();
    DescriptorLimit limit(256);
    m_app = std::make_unique<CVellumApp>();
    ModalScript none;
    ASSERT_TRUE(m_app->InitInstance(maps));
    EXPECT_EQ(none.StrayLine(), "");
    EXPECT_EQ(m_app->GetDocuments().size(), maps.size());
    EXPECT_EQ(InotifyInstances(), before + 1);

    // The last map's window is the active one.
    WriteFileBytes(maps.back(), EncodeMapFile(Header(5, 1), {1, 2, 3, 4, 5}));
    EXPECT_TRUE(WaitForStatus("Reloaded m299.map")) << Status().toStdString();
    EXPECT_EQ(GetMapSizeText(m_app->GetDocuments().back()->GetGrid()).English(), "MapSize=5 x 1");
}

// Out of descriptors when the program starts, it cannot follow files: maps open as ever and F5
// reads them again.
TEST_F(ReloadCommand, WithoutAnInotifyInstanceMapsOpenAndF5ReadsThem)
{
    const std::string a = Map("a.map", 4, 3);
    m_app.reset();
    {
        DescriptorLimit none(0);
        m_app = std::make_unique<CVellumApp>();
    }
    ASSERT_TRUE(m_app->InitInstance({a}));
    WriteFileBytes(a, EncodeMapFile(Header(5, 1), {1, 2, 3, 4, 5}));
    QTest::qWait(kQuiet);
    EXPECT_EQ(Status(), "");
    EXPECT_EQ(ShownSize(), "MapSize=4 x 3");
    Reload()->trigger();
    EXPECT_EQ(Status(), "Reloaded a.map");
    EXPECT_EQ(ShownSize(), "MapSize=5 x 1");
}

} // namespace
