// Save Colors from a window, through the real file dialog, onto every kind of target: the same
// write rule as the command line's. A file that cannot be created is refused silently, as the
// window's palette commands report nothing of their own; a write error shows the message box.

#include "MapFileWriter.h"
#include "support/FifoReader.h"
#include "support/MapFixtures.h"
#include "support/ModalDriver.h"
#include "support/TempDir.h"
#include "ui/MapWnd.h"
#include "ui/VellumDoc.h"
#include "ui/VellumView.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const std::string kOld = "old contents";
const std::string kHeader = "[Colors]\r\n0=c0d0c0\r\n";

bool IsPalette(const std::string& bytes)
{
    return bytes.compare(0, kHeader.size(), kHeader) == 0;
}

class SaveColorsTarget : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_map = m_dir.Path("map.map");
        ASSERT_TRUE(
            WriteMapFile(m_map, EncodeMapFile(Header(4, 3), std::vector<std::uint32_t>(12, 5))));
        ASSERT_TRUE(m_doc.OpenFile(m_map));
        m_view = std::make_unique<CVellumView>(&m_doc);
        m_view->OnInitialUpdate();
        m_view->resize(300, 200);
        m_view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
    }

    // Saves through the dialog; the text of the box that followed, if one did.
    std::string SaveTo(const std::string& path)
    {
        ModalScript script({ChooseFile(path)});
        m_view->OnSaveColors();
        EXPECT_TRUE(script.AllAnswered());
        return script.StrayLine();
    }

    TempDir m_dir;
    std::string m_map;
    CVellumDoc m_doc;
    std::unique_ptr<CVellumView> m_view;
};

} // namespace

TEST_F(SaveColorsTarget, AFileIsReplacedKeepingItsModeAndALinkItsTarget)
{
    const std::string file = m_dir.Path("colors.ini");
    WriteFileBytes(file, kOld);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    EXPECT_EQ(SaveTo(file), "");
    EXPECT_TRUE(IsPalette(ReadFileBytes(file)));
    struct stat st;
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    const std::string target = m_dir.Path("target.ini"), link = m_dir.Path("link.ini");
    WriteFileBytes(target, kOld);
    ASSERT_EQ(::symlink("target.ini", link.c_str()), 0);
    EXPECT_EQ(SaveTo(link), "");
    ASSERT_EQ(::lstat(link.c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link became a file";
    EXPECT_TRUE(IsPalette(ReadFileBytes(target)));
}

TEST_F(SaveColorsTarget, DevicesAndFifosAreWrittenInPlace)
{
    const std::string null = TestDevice(m_dir, "null"), full = TestDevice(m_dir, "full");
    EXPECT_EQ(SaveTo(null), "");
    struct stat st;
    ASSERT_EQ(::stat(null.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    EXPECT_EQ(SaveTo(full), "Vellum: The disk is full while accessing " + full + ".");
    ASSERT_EQ(::stat(full.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    const std::string fifo = m_dir.Path("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string received = WrittenIntoFifo(fifo, [&] { EXPECT_EQ(SaveTo(fifo), ""); });
    EXPECT_TRUE(IsPalette(received));
}

TEST_F(SaveColorsTarget, AReadOnlyFileAndAFolderAreRefusedAndLeftAsTheyWere)
{
    const std::string locked = m_dir.Path("locked.ini");
    WriteFileBytes(locked, kOld);
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    EXPECT_EQ(SaveTo(locked), "");
    EXPECT_EQ(ReadFileBytes(locked), kOld);

    // The dialog itself opens a folder rather than pick it; the window refuses one all the same.
    const std::string folder = m_dir.Path("folder");
    std::filesystem::create_directory(folder);
    m_view->GetMapWnd()->SaveColors(folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Dir()),
                            std::filesystem::directory_iterator()),
              3);
}
