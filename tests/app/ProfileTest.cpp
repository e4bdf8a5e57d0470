// The settings of the desktop program: where they live, that they read as the earlier versions'
// Qt settings and back, that they are saved as they change, and that a settings file of any kind
// neither stops nor holds up the program, which tells its problem once on the status bar.

#include "util/Profile.h"
#include "ShellFixture.h"
#include "app/OverviewDock.h"
#include "app/WindowLayout.h"
#include "res/Resource.h"
#include "support/EnglishText.h"
#include "support/ModalDriver.h"
#include "support/TempDir.h"
#include "ui/VellumDoc.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class ProfileTest : public ShellFixture
{
protected:
    // No settings at all, not even the empty ones the fixture leaves, nor old ones.
    ProfileTest()
    {
        std::filesystem::remove(m_profile);
        std::filesystem::remove(
            QSettings(kOldProfileOrganization, kOldProfileApplication).fileName().toStdString());
    }

    static std::string ProfilePath()
    {
        return std::string(std::getenv("XDG_CONFIG_HOME")) + "/vellum/vellum.conf";
    }

    static QSettings NewProfile() { return QSettings(kProfileOrganization, kProfileApplication); }

    static void WriteList(QSettings&& settings, const std::vector<std::string>& files)
    {
        settings.clear();
        for (std::size_t i = 0; i < files.size(); ++i) {
            settings.setValue(QString("Recent File List/File%1").arg(i + 1),
                              QString::fromStdString(files[i]));
        }
    }

    static void WriteOldList(const std::vector<std::string>& files)
    {
        WriteList(QSettings(kOldProfileOrganization, kOldProfileApplication), files);
    }

    QString StatusMessage() { return Frame().statusBar()->currentMessage(); }

    const std::string m_profile = ProfilePath();
};

} // namespace

TEST(ProfileLocationTest, SettingsLiveWhereQtKeptThemUnderTheProgramsName)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(QSettings(kProfileOrganization, kProfileApplication).fileName().toStdString(),
              std::string(config) + "/vellum/vellum.conf");
}

// Names Qt wrote, with the marks its format quotes or escapes, read back as the same names; the
// list saved here reads in Qt as it was.
TEST_F(ProfileTest, ListsReadAsQtWroteThemAndBackInQt)
{
    const std::vector<std::string> names{Map("plain.map"), Map("a, b; c=d.map"), Map("@at.map"),
                                         Map("q\"uote\\.map"), Map("caf\xc3\xa9.map")};
    WriteList(NewProfile(), names);
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(m_app->GetRecentFiles().GetFiles(), names);

    const std::string opened = std::filesystem::canonical(Map("new.map")).string();
    ASSERT_NE(m_app->OpenDocumentFile(opened), nullptr);
    QSettings profile = NewProfile();
    EXPECT_EQ(profile.value("Recent File List/File1").toString().toStdString(), opened);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(profile.value(QString("Recent File List/File%1").arg(i + 2)).toString(),
                  QString::fromStdString(names[i]))
            << i;
    }
}

// Saved as the list changes, not at exit: a program ended by a signal keeps it.
TEST_F(ProfileTest, TheListIsSavedWhenItChanges)
{
    const std::string a = std::filesystem::canonical(Map("a.map")).string();
    ASSERT_TRUE(m_app->InitInstance({a}));
    CProfile saved(kRecentFileCount);
    ASSERT_EQ(saved.Load(m_profile, ""), "");
    EXPECT_EQ(saved.GetRecentFiles().front(), a);

    CloseAll();
    std::filesystem::remove(a);
    QString box;
    {
        ModalScript answers({PressOk(box)});
        EXPECT_EQ(m_app->OpenDocumentFile(a), nullptr);
        EXPECT_TRUE(answers.AllAnswered());
    }
    EXPECT_EQ(box.toStdString(), a + " was not found.");
    ASSERT_EQ(saved.Load(m_profile, ""), "");
    EXPECT_EQ(saved.GetRecentFiles().front(), "");
}

// A name that is not UTF-8 is saved under its own bytes and opens again from the menu.
TEST_F(ProfileTest, ANameThatIsNotTextComesBackExactlyAndOpens)
{
    const std::string map = std::filesystem::canonical(Map("lat\xe9-\xff.map", 5, 2)).string();
    ASSERT_TRUE(m_app->InitInstance({map}));
    Restart();
    ASSERT_TRUE(m_app->InitInstance({}));
    ASSERT_EQ(m_app->GetRecentFiles().GetFiles(), std::vector<std::string>{map});
    for (QAction* action : Menu(0)->actions()) {
        if (action->text().startsWith("&1 ")) {
            action->trigger();
        }
    }
    Settle();
    ASSERT_EQ(m_app->GetDocuments().size(), 2u);
    EXPECT_EQ(m_app->GetDocuments()[1]->GetPathName(), map);
}

// A user upgrading keeps the recent files of the old settings, once: from then on the new file
// is the one read, whatever the old one says.
TEST_F(ProfileTest, OldRecentFilesAreCarriedOverOnce)
{
    const std::vector<std::string> first{Map("a.map"), Map("b.map")};
    WriteOldList(first);
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(m_app->GetRecentFiles().GetFiles(), first);
    EXPECT_EQ(NewProfile().value("Recent File List/File2").toString().toStdString(), first[1]);

    WriteOldList({Map("c.map")});
    Restart();
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(m_app->GetRecentFiles().GetFiles(), first);
}

TEST_F(ProfileTest, WithoutOldSettingsTheListStartsEmpty)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_TRUE(m_app->GetRecentFiles().GetFiles().empty());
}

// Whatever stands where the settings live, the program starts at once with the settings it can
// read, writes them only where the write rule allows, and says once what went wrong.
TEST_F(ProfileTest, ASettingsFileOfAnyKindNeitherStopsNorHoldsUpTheProgram)
{
    struct Case
    {
        const char* name;
        std::function<void(const std::string& path, const TempDir& dir)> make;
        std::string atStart, afterOpening; // status messages, X standing for the path
        mode_t kind;                       // what the path is at the end, links followed
    };
    const std::string notRead = "Settings not read, defaults in use: ";
    const std::string notSaved = "Settings not saved: ";
    const Case cases[] = {
        {"LinkToADevice",
         [](const std::string& path, const TempDir& dir) {
             ASSERT_EQ(::symlink(TestDevice(dir, "null").c_str(), path.c_str()), 0);
         },
         "", "", S_IFCHR},
        {"Fifo",
         [](const std::string& path, const TempDir&) {
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         },
         "", notSaved + "No one reads the FIFO X.", S_IFIFO},
        {"ReadOnlyFile",
         [](const std::string& path, const TempDir&) {
             WriteFileBytes(path, "[Recent%20File%20List]\nFile1=/old.map\n");
             ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
         },
         "", notSaved + "Access to X was denied.", S_IFREG},
        {"LinkLoop",
         [](const std::string& path, const TempDir&) {
             ASSERT_EQ(::symlink(path.c_str(), path.c_str()), 0);
         },
         notRead + "X contains an invalid path.", "", 0},
        {"Folder",
         [](const std::string& path, const TempDir&) { std::filesystem::create_directory(path); },
         notRead + "Access to X was denied.", "", S_IFDIR},
    };
    auto named = [this](const std::string& line) {
        const std::size_t x = line.find('X');
        return QString::fromStdString(
            x == std::string::npos ? line : line.substr(0, x) + m_profile + line.substr(x + 1));
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EndApp();
        std::filesystem::remove_all(m_profile);
        std::filesystem::create_directories(std::filesystem::path(m_profile).parent_path());
        TempDir devices;
        c.make(m_profile, devices);
        m_app = std::make_unique<CVellumApp>();
        ASSERT_TRUE(m_app->InitInstance({}));
        EXPECT_EQ(StatusMessage(), named(c.atStart));

        ASSERT_NE(m_app->OpenDocumentFile(Map("a.map")), nullptr);
        EXPECT_EQ(StatusMessage(), named(c.atStart.empty() ? c.afterOpening : c.atStart));
        Frame().statusBar()->clearMessage();
        ASSERT_NE(m_app->OpenDocumentFile(Map("b.map")), nullptr);
        EXPECT_EQ(StatusMessage(), "") << "told twice";

        struct stat st;
        if (c.kind == 0) {
            ASSERT_EQ(::lstat(m_profile.c_str(), &st), 0);
            EXPECT_TRUE(S_ISLNK(st.st_mode));
        } else {
            ASSERT_EQ(::stat(m_profile.c_str(), &st), 0);
            EXPECT_EQ(st.st_mode & S_IFMT, c.kind);
        }
        EXPECT_TRUE(c.kind != S_IFDIR || std::filesystem::is_empty(m_profile));
    }
    EndApp();
    std::filesystem::remove_all(m_profile);
}

namespace {

// The main window's size, place and the overview come back at the next start, kept as they
// changed, without a clean exit; a size larger than the screen comes back no larger than it.
TEST_F(ProfileTest, TheMainWindowComesBackAsItWasLeft)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    ASSERT_TRUE(ShowFrame());
    Frame().setGeometry(40, 30, 700, 500);
    Frame().OnCommand(ID_VIEW_OVERVIEW);
    QTest::qWait(CWindowLayout::kSettleMilliseconds + 200);
    const QRect left = Frame().geometry();
    // Gone as a signal would end it: no close, no save at exit.
    m_app.reset();
    m_app = std::make_unique<CVellumApp>();
    ASSERT_TRUE(m_app->InitInstance({}));
    ASSERT_TRUE(ShowFrame());
    EXPECT_EQ(Frame().geometry().size(), left.size());
    EXPECT_TRUE(Frame().GetOverviewDock()->isVisible());

    const QRect screen = Frame().screen()->availableGeometry();
    Frame().setGeometry(0, 0, screen.width() * 2, screen.height() * 2);
    QTest::qWait(CWindowLayout::kSettleMilliseconds + 200);
    Restart();
    ASSERT_TRUE(m_app->InitInstance({}));
    ASSERT_TRUE(ShowFrame());
    QApplication::processEvents();
    EXPECT_LE(Frame().frameGeometry().width(), screen.width());
    EXPECT_LE(Frame().frameGeometry().height(), screen.height());
    EXPECT_TRUE(screen.contains(Frame().frameGeometry()));
}

} // namespace
