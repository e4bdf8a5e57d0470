// File > Export Picture... writes the active window's whole map surface, in the window's mode and
// palette, as the command line's --export writes it, onto the same targets with the same messages.

#include "ShellFixture.h"

#include "MapFileWriter.h"
#include "render/ViewModes.h"
#include "res/Resource.h"
#include "support/CaseName.h"
#include "support/MapFixtures.h"
#include "support/ModalDriver.h"
#include "support/PngReaders.h"
#include "support/RunProgram.h"
#include "ui/MapWnd.h"
#include "ui/VellumView.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>

#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kSquareBig = 12;
constexpr int kNone = 14;

class ExportPicture : public ShellFixture
{
protected:
    void SetUp() override
    {
        std::vector<std::uint32_t> cells;
        for (int i = 0; i < 20 * 10; ++i) {
            cells.push_back(static_cast<std::uint32_t>(i % 7));
        }
        m_map = m_dir.Path("terrain.v2.map");
        WriteFileBytes(m_map, EncodeMapFile(Header(20, 10), cells));
        ASSERT_TRUE(m_app->InitInstance({m_map}));
        ASSERT_TRUE(ShowFrame());
    }

    CMapWnd& Window() { return *Active()->GetView()->GetMapWnd(); }
    QAction* Export() { return Frame().GetAction(ID_FILE_EXPORT_PICTURE); }

    // The window in Square (Big) with entry 3 red, scrolled away from the corner.
    void Dress()
    {
        Frame().OnCommand(kFirstViewModeCommand + kSquareBig);
        Window().SetPaletteColor(3, 0x0000FF, true);
        Window().OnHScroll(ScrollCode::ThumbTrack, 30);
    }

    // What the command line makes of the same map, mode and palette.
    ProgramResult CommandLineExport(const std::string& target)
    {
        return RunProgram(VELLUM_EXE, {"--export", target, "--mode", std::to_string(kSquareBig),
                                       "--set-color", "3=ff0000", m_map});
    }

    std::string m_map;
};

TEST_F(ExportPicture, IsEnabledWithADocumentWindow)
{
    EXPECT_EQ(Export()->shortcut(), QKeySequence("Ctrl+E"));
    EXPECT_TRUE(Export()->isEnabled());
    CloseAll();
    EXPECT_FALSE(Export()->isEnabled());
}

// The dialog offers the map's name with .png, in the map's folder, for PNG files; the picture is
// the whole surface, not the part scrolled into view, and decodes to what the command line draws.
TEST_F(ExportPicture, WritesTheWindowsPictureAsTheCommandLineDoes)
{
    Dress();
    const std::string png = m_dir.Path("out.png");
    {
        ModalScript answers({ChooseFile(png, [&](QFileDialog* dialog) {
            EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
            EXPECT_EQ(dialog->directory().absolutePath().toStdString(), m_dir.Dir());
            EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), "terrain.v2.png");
            EXPECT_TRUE(dialog->nameFilters().contains("PNG pictures (*.png)"));
        })});
        QTest::keyClick(&Frame(), Qt::Key_E, Qt::ControlModifier);
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.StrayLine(), "");
    }
    EXPECT_EQ(RunPngcheck(png).exitCode, 0) << RunPngcheck(png).out;
    const std::string cli = m_dir.Path("cli.png");
    ASSERT_EQ(CommandLineExport(cli).exitCode, 0);
    const DecodedPng shown = DecodeWithPython(png), expected = DecodeWithPython(cli);
    ASSERT_EQ(shown.error, "");
    EXPECT_EQ(shown.width, 20 * 12 + 4);
    EXPECT_EQ(shown.height, 10 * 12 + 4);
    EXPECT_EQ(shown.pixels, expected.pixels);
    EXPECT_EQ(ReadPngHeader(ReadFileBytes(png)).colorType,
              ReadPngHeader(ReadFileBytes(cli)).colorType);
}

TEST_F(ExportPicture, CancelWritesNothing)
{
    {
        ModalScript answers({ChooseFile("")});
        Export()->trigger();
        EXPECT_TRUE(answers.AllAnswered());
    }
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_dir.Dir()),
                            std::filesystem::directory_iterator()),
              1);
}

struct TypedNameCase
{
    const char* name;
    // Makes what is there under the typed name, if anything, and returns the name.
    std::string (*make)(const TempDir& dir);
    bool asked;          // whether the dialog asks before replacing
    const char* written; // the file that holds the picture; "" for the typed name itself
};

class ExportPictureNames : public ExportPicture, public ::testing::WithParamInterface<TypedNameCase>
{
};

// ".png" goes only to a name without an extension under which nothing is there: a device or a
// file typed on purpose is written in place, after the question.
TEST_P(ExportPictureNames, AddPngOnlyToAFreeName)
{
    const TypedNameCase& c = GetParam();
    const std::string typed = c.make(m_dir);
    std::vector<ShownBox> confirmations;
    {
        std::vector<ModalScript::Step> steps{ChooseFile(typed)};
        if (c.asked) {
            steps.push_back(Press(confirmations, QMessageBox::Yes));
        }
        ModalScript answers(steps);
        Export()->trigger();
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.StrayLine(), "");
    }
    const std::string written = *c.written ? m_dir.Path(c.written) : typed;
    if (c.asked) {
        ASSERT_EQ(confirmations.size(), 1u);
        EXPECT_EQ(confirmations[0].caption, "Export Picture");
        EXPECT_EQ(confirmations[0].text.toStdString(),
                  std::filesystem::path(written).filename().string() +
                      " already exists.\nDo you want to replace it?");
    }
    struct stat st;
    ASSERT_EQ(::stat(written.c_str(), &st), 0);
    if (S_ISREG(st.st_mode)) {
        EXPECT_EQ(RunPngcheck(written).exitCode, 0);
    }
    const bool beside = ::access((typed + ".png").c_str(), F_OK) == 0;
    EXPECT_EQ(beside, *c.written != '\0') << "a picture beside the typed name";
}

INSTANTIATE_TEST_SUITE_P(
    Names, ExportPictureNames,
    ::testing::Values(TypedNameCase{"Free", [](const TempDir& dir) { return dir.Path("picture"); },
                                    false, "picture.png"},
                      TypedNameCase{"Device",
                                    [](const TempDir& dir) { return TestDevice(dir, "null"); },
                                    true, ""},
                      TypedNameCase{"FileWithoutExtension",
                                    [](const TempDir& dir) {
                                        WriteFileBytes(dir.Path("notes"), "old");
                                        return dir.Path("notes");
                                    },
                                    true, ""},
                      TypedNameCase{"FreeNameWhosePngIsThere",
                                    [](const TempDir& dir) {
                                        WriteFileBytes(dir.Path("old.png"), "old");
                                        return dir.Path("old");
                                    },
                                    true, "old.png"}),
    CaseName());

// No to the question goes back to the dialog; cancelling it then leaves the file as it was.
TEST_F(ExportPicture, NoToReplacingAsksForAnotherName)
{
    WriteFileBytes(m_dir.Path("out.png"), "old");
    std::vector<ShownBox> confirmations;
    {
        ModalScript answers({ChooseFile(m_dir.Path("out.png")),
                             Press(confirmations, QMessageBox::No), ChooseFile("")});
        Export()->trigger();
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.StrayLine(), "");
    }
    EXPECT_EQ(confirmations.size(), 1u);
    EXPECT_EQ(ReadFileBytes(m_dir.Path("out.png")), "old");
}

struct TargetCase
{
    const char* name;
    // Makes the target in the folder and returns its path.
    std::string (*make)(const TempDir& dir);
};

class ExportPictureTargets : public ExportPicture, public ::testing::WithParamInterface<TargetCase>
{
};

// The dialog asks before it replaces what is there; then the write rule refuses, or the write
// fails, with what the command line says.
TEST_P(ExportPictureTargets, FollowTheWriteRuleWithTheCommandLinesMessages)
{
    Dress();
    const std::string target = GetParam().make(m_dir);
    std::vector<ShownBox> confirmations, errors;
    bool busyOverTheBox = true;
    const ModalScript::Step pressOk = PressOk(errors);
    {
        ModalScript answers(
            {ChooseFile(target), Press(confirmations, QMessageBox::Yes), [&](QWidget* box) {
                 // The busy cursor is over while the user reads why.
                 busyOverTheBox = QApplication::overrideCursor() != nullptr;
                 pressOk(box);
             }});
        Export()->trigger();
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.StrayLine(), "");
    }
    const ProgramResult cli = CommandLineExport(target);
    EXPECT_EQ(cli.exitCode, 1);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].caption, "Vellum");
    EXPECT_EQ("vellum: " + errors[0].text.toStdString() + "\n", cli.err);
    EXPECT_FALSE(busyOverTheBox);
}

INSTANTIATE_TEST_SUITE_P(Targets, ExportPictureTargets,
                         ::testing::Values(
                             // Named with .png, as the dialog adds it to a name without one.
                             TargetCase{
                                 "FullDevice",
                                 [](const TempDir& dir) {
                                     EXPECT_EQ(::symlink(TestDevice(dir, "full").c_str(),
                                                         dir.Path("full.png").c_str()),
                                               0);
                                     return dir.Path("full.png");
                                 },
                             },
                             TargetCase{"ReadOnlyFile",
                                        [](const TempDir& dir) {
                                            WriteFileBytes(dir.Path("locked.png"), "old");
                                            EXPECT_EQ(::chmod(dir.Path("locked.png").c_str(), 0444),
                                                      0);
                                            return dir.Path("locked.png");
                                        }}),
                         CaseName());

// The link stays a link, and what it points at holds the picture.
TEST_F(ExportPicture, ALinkKeepsPointingAtThePicture)
{
    WriteFileBytes(m_dir.Path("target.png"), "old");
    ASSERT_EQ(::symlink("target.png", m_dir.Path("link.png").c_str()), 0);
    std::vector<ShownBox> confirmations;
    {
        ModalScript answers(
            {ChooseFile(m_dir.Path("link.png")), Press(confirmations, QMessageBox::Yes)});
        Export()->trigger();
        EXPECT_TRUE(answers.AllAnswered());
    }
    struct stat st;
    ASSERT_EQ(::lstat(m_dir.Path("link.png").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(RunPngcheck(m_dir.Path("target.png")).exitCode, 0);
}

// A window that has no picture says why before any name is asked for.
TEST_F(ExportPicture, AWindowWithoutAPictureSaysSoAtOnce)
{
    struct Case
    {
        const char* name;
        std::function<void()> prepare;
        std::string message;
    };
    const Case cases[] = {
        {"mode None", [&] { Frame().OnCommand(kFirstViewModeCommand + kNone); },
         "The view mode None draws no cells, so there is no picture to export."},
        {"new document", [&] { Frame().OnCommand(ID_FILE_NEW); },
         "Vellum1 holds no map, so there is no picture to export."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        QString text;
        {
            ModalScript answers({PressOk(text)});
            Export()->trigger();
            EXPECT_TRUE(answers.AllAnswered());
            EXPECT_EQ(answers.StrayLine(), "");
        }
        EXPECT_EQ(text.toStdString(), c.message);
    }
}

} // namespace
