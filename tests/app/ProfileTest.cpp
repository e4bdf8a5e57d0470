#include "ShellFixture.h"
#include "res/Resource.h"

#include <QSettings>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class ProfileTest : public ShellFixture
{
protected:
    // Settings of their own, so that no test running beside these finds the old list to carry
    // over.
    ProfileTest()
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(m_dir.Path("config")));
    }

    static QSettings NewProfile() { return QSettings(kProfileOrganization, kProfileApplication); }

    static void WriteOldList(const std::vector<std::string>& files)
    {
        QSettings old(kOldProfileOrganization, kOldProfileApplication);
        old.clear();
        for (std::size_t i = 0; i < files.size(); ++i) {
            old.setValue(QString("Recent File List/File%1").arg(i + 1),
                         QString::fromStdString(files[i]));
        }
    }
};

} // namespace

TEST(ProfileLocationTest, SettingsLiveInTheConfigFolderUnderTheProgramsName)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(QSettings(kProfileOrganization, kProfileApplication).fileName().toStdString(),
              std::string(config) + "/vellum/vellum.conf");
}

// A user upgrading keeps the recent files of the old settings, once: from then on the new file
// is the one read, whatever the old one says.
TEST_F(ProfileTest, OldRecentFilesAreCarriedOverOnce)
{
    const std::vector<std::string> first{Map("a.map"), Map("b.map")};
    WriteOldList(first);
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(m_app->GetRecentFiles().GetFiles(), first);
    EXPECT_TRUE(std::filesystem::exists(NewProfile().fileName().toStdString()));
    EXPECT_EQ(NewProfile().value("Recent File List/File2").toString().toStdString(), first[1]);

    WriteOldList({Map("c.map")});
    EndApp();
    m_app = std::make_unique<CVellumApp>();
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_EQ(m_app->GetRecentFiles().GetFiles(), first);
}

TEST_F(ProfileTest, WithoutOldSettingsTheListStartsEmpty)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    EXPECT_TRUE(m_app->GetRecentFiles().GetFiles().empty());
}
