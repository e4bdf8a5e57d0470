/*
 * Opens and saves a document against real files in a temporary directory and checks what the user
 * is shown and what is left on disk. A modal box blocks the call that raises it, so each test
 * queues its answers in a ModalScript before calling OpenFile or DoFileSave. Steps built with
 * Press record the box they answer in m_boxes, which the test reads once the call is back. File
 * states taken before and after a save show that nothing was written.
 */
#include "ui/VellumDoc.h"

#include "MapFileWriter.h"
#include "support/CaseName.h"
#include "support/FileStates.h"
#include "support/MapFixtures.h"
#include "support/ModalDriver.h"
#include "support/TempDir.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

class VellumDocTest : public ::testing::Test
{
protected:
    // The helper returns a value, so it has to use EXPECT_TRUE: the ASSERT macros return without
    // one and compile only in void functions.
    std::string Write(const std::string& name, const std::string& bytes)
    {
        const std::string path = m_dir.Path(name);
        EXPECT_TRUE(WriteMapFile(path, bytes));
        return path;
    }

    TempDir m_dir;
    CVellumDoc m_doc;
    // Starts empty for each test, as a fixture object is built per test, so its size is the number
    // of boxes answered in that test.
    std::vector<ShownBox> m_boxes;
};

struct QuietOpen
{
    const char* name;
    std::string bytes;
    int width, height;
    std::vector<std::uint32_t> cells;
};

// The fixture already derives from ::testing::Test, so the parameter comes from
// WithParamInterface; TestWithParam would bring in Test a second time.
class VellumDocQuietOpen : public VellumDocTest, public ::testing::WithParamInterface<QuietOpen>
{
};

// Once the file opens, so does the document, without a word: a file that is no map gives an
// empty grid.
TEST_P(VellumDocQuietOpen, OpensWithWhatTheGridRead)
{
    const QuietOpen& c = GetParam();
    const std::string path = Write(std::string(c.name) + ".map", c.bytes);
    // No answers are queued, so a box that opens is listed as a stray.
    ModalScript script({});
    EXPECT_TRUE(m_doc.OpenFile(path));
    // Runs pending events first, so that a box opened late is up when the next line looks for one.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(script.Strays().isEmpty()) << script.Strays().join(", ").toStdString();
    EXPECT_EQ(m_doc.GetGrid().HasCells(), !c.cells.empty());
    EXPECT_EQ(m_doc.GetGrid().GetWidth(), c.width);
    EXPECT_EQ(m_doc.GetGrid().GetHeight(), c.height);
    EXPECT_EQ(GridValues(m_doc.GetGrid()), c.cells);
    // Even a file that gave no grid becomes the document's file.
    EXPECT_EQ(m_doc.GetPathName(), path);
    EXPECT_FALSE(m_doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Files, VellumDocQuietOpen,
    ::testing::Values(QuietOpen{"ValidMap",
                                EncodeMapFile(Header(3, 2), {1, 2, 3, 40, 50, 255}),
                                3,
                                2,
                                {1, 2, 3, 40, 50, 255}},
                      QuietOpen{"EmptyFile", "", 0, 0, {}},
                      QuietOpen{"TextFile", "This is a text file, not a map.\n", 0, 0, {}}),
    CaseName());

struct FailedOpen
{
    const char* name;
    // Functions rather than strings, because the rows are built when the tests are registered,
    // before any fixture has its temporary directory.
    std::string (*path)(const TempDir&);
    std::string (*message)(const std::string& path);
};

class VellumDocFailedOpen : public VellumDocTest, public ::testing::WithParamInterface<FailedOpen>
{
};

// A file the document cannot open, or one the file layer fails to read, is reported in the
// error box and the document is not opened.
TEST_P(VellumDocFailedOpen, ShowsTheFileErrorAndFails)
{
    const FailedOpen& c = GetParam();
    const std::string path = c.path(m_dir);
    ModalScript script({Press(m_boxes, QMessageBox::Ok)});
    EXPECT_FALSE(m_doc.OpenFile(path));
    ASSERT_TRUE(script.AllAnswered());
    EXPECT_TRUE(script.Strays().isEmpty());
    // Stops here on a wrong count, since the lines below index the first box.
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, "Vellum");
    EXPECT_EQ(m_boxes[0].text.toStdString(), c.message(path));
    EXPECT_EQ(m_boxes[0].icon, QMessageBox::Warning);
    EXPECT_FALSE(m_doc.GetGrid().HasCells());
    EXPECT_EQ(m_doc.GetPathName(), "");
    EXPECT_FALSE(m_doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(
    Files, VellumDocFailedOpen,
    ::testing::Values(
        FailedOpen{"Missing", [](const TempDir& dir) { return dir.Path("missing.map"); },
                   [](const std::string& path) { return path + " was not found."; }},
        FailedOpen{"Directory", [](const TempDir& dir) { return dir.Dir(); },
                   [](const std::string& path) { return "Access to " + path + " was denied."; }},
        // Opens as a regular file; its first read fails with EIO.
        FailedOpen{"ReadError", [](const TempDir&) { return std::string("/proc/self/mem"); },
                   [](const std::string& path) {
                       return "A hardware I/O error was reported while accessing " + path + ".";
                   }}),
    CaseName());

TEST_F(VellumDocTest, SaveOfAnOpenedMapSaysNotImplementedAndWritesNothing)
{
    const std::string path = Write("a.map", EncodeMapFile(Header(2, 2), {1, 2, 3, 4}));
    ASSERT_TRUE(m_doc.OpenFile(path));
    // Taken after opening, so the comparison covers the save alone.
    const FileState before = StateOf(path);
    // One answer is enough: the document has a writable file, so no name is asked for.
    ModalScript script({Press(m_boxes, QMessageBox::Ok)});
    EXPECT_FALSE(m_doc.DoFileSave());
    ASSERT_TRUE(script.AllAnswered());
    EXPECT_TRUE(script.Strays().isEmpty());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].caption, "Vellum");
    EXPECT_EQ(m_boxes[0].text, "Save NYI");
    EXPECT_EQ(m_boxes[0].icon, QMessageBox::Warning);
    EXPECT_EQ(m_boxes[0].buttons, QMessageBox::Ok);
    EXPECT_TRUE(StateOf(path) == before) << "the map file changed";
    EXPECT_FALSE(m_doc.IsModified());
}

// A read-only file is not saved over: its name is asked for first.
TEST_F(VellumDocTest, SaveOfAReadOnlyMapAsksForANameFirst)
{
    if (::geteuid() == 0) {
        GTEST_SKIP() << "every file is writable for root";
    }
    const std::string path = Write("a.map", EncodeMapFile(Header(2, 2), {1, 2, 3, 4}));
    ASSERT_TRUE(m_doc.OpenFile(path));
    // The permission changes after the file was opened, so the save must find it out from the file
    // at that moment.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    // An empty name cancels the dialog, which ends the save without a further box.
    ModalScript script({ChooseSaveName("")});
    EXPECT_FALSE(m_doc.DoFileSave());
    EXPECT_TRUE(script.AllAnswered());
    EXPECT_TRUE(script.Strays().isEmpty());
}

struct SaveAsCase
{
    const char* name;
    bool existing;  // the chosen file exists (and replacing it is confirmed)
    bool cancelled; // the dialog is cancelled instead
};

class VellumDocSaveAs : public VellumDocTest, public ::testing::WithParamInterface<SaveAsCase>
{
};

// A new document has no file: Save asks for a name first, then says "Save NYI" and writes nothing,
// not even to the file chosen.
TEST_P(VellumDocSaveAs, AsksForANameThenWritesNothing)
{
    const SaveAsCase& c = GetParam();
    ASSERT_TRUE(m_doc.OnNewDocument());
    const std::string path =
        c.existing ? Write("old.map", EncodeMapFile(Header(1, 1), {7})) : m_dir.Path("new.map");
    const FileState before = StateOf(path);
    // The steps must stand in the order the dialogs come: the name, the question about replacing a
    // file, then the message.
    std::vector<ModalScript::Step> steps = {ChooseSaveName(c.cancelled ? "" : path)};
    if (c.existing) {
        steps.push_back(Press(m_boxes, QMessageBox::Yes)); // the dialog's own question
    }
    if (!c.cancelled) {
        steps.push_back(Press(m_boxes, QMessageBox::Ok));
    }
    {
        ModalScript script(steps);
        EXPECT_FALSE(m_doc.DoFileSave());
        EXPECT_TRUE(script.AllAnswered());
        EXPECT_TRUE(script.Strays().isEmpty()) << script.Strays().join(", ").toStdString();
    }
    // Every step but the name dialog records a box: 3 steps give 2 boxes for an existing file, 2
    // give 1 for a new name, and a cancelled dialog gives none.
    ASSERT_EQ(m_boxes.size(), steps.size() - 1);
    if (c.existing) {
        EXPECT_TRUE(m_boxes.front().text.contains("already exists")) << "not the question asked";
    }
    if (!c.cancelled) {
        EXPECT_EQ(m_boxes.back().caption, "Vellum");
        EXPECT_EQ(m_boxes.back().text, "Save NYI");
    }
    EXPECT_TRUE(StateOf(path) == before) << "the chosen file was touched";
    EXPECT_EQ(std::filesystem::exists(path), c.existing);
    // Counts the directory's entries, so a file made under another name is noticed as well; only
    // old.map may be there.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Dir()),
                            std::filesystem::directory_iterator()),
              c.existing ? 1 : 0)
        << "a file was created";
    EXPECT_FALSE(m_doc.IsModified());
}

INSTANTIATE_TEST_SUITE_P(Choices, VellumDocSaveAs,
                         ::testing::Values(SaveAsCase{"ExistingFile", true, false},
                                           SaveAsCase{"NewName", false, false},
                                           SaveAsCase{"Cancelled", false, true}),
                         CaseName());

} // namespace
