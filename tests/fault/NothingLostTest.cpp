// A map is never written: every way to Save, and closing everything, leaves every file in the
// folder byte for byte as it was, with its modification time, and adds none.

#include "MapFileWriter.h"
#include "app/MainFrame.h"
#include "app/VellumApp.h"
#include "res/Resource.h"
#include "support/FileStates.h"
#include "support/ModalDriver.h"
#include "support/Settle.h"
#include "support/TempDir.h"
#include "ui/VellumDoc.h"
#include "ui/VellumView.h"

#include <QAction>
#include <QApplication>
#include <QMdiArea>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

ModalScript::Step SaveNyi()
{
    return PressSaying("Save NYI", QMessageBox::Ok);
}

class NothingLost : public ::testing::Test
{
protected:
    NothingLost() { QSettings(kProfileOrganization, kProfileApplication).clear(); }
    ~NothingLost() override
    {
        if (m_app && m_app->GetMainFrame()) {
            m_app->GetMainFrame()->hide();
        }
        m_app.reset();
        Settle();
    }

    // The map opened in its window, and a second map beside it.
    void Start()
    {
        MapFileHeader header;
        header.width = 3;
        header.height = 2;
        m_map = m_dir.Path("a.map");
        ASSERT_TRUE(WriteMapFile(m_map, EncodeMapFile(header, {1, 2, 3, 4, 5, 6})));
        ASSERT_TRUE(WriteMapFile(m_dir.Path("b.map"), EncodeMapFile(header, {6, 5, 4, 3, 2, 1})));
        ASSERT_TRUE(m_app->InitInstance({m_map}));
        m_before = FolderState(m_dir.Dir());
    }

    // Runs the command with its modal windows answered by the steps, and nothing else asked.
    void Run(const std::function<void()>& command, std::vector<ModalScript::Step> steps)
    {
        ModalScript script(std::move(steps));
        command();
        EXPECT_TRUE(script.AllAnswered());
        EXPECT_EQ(script.StrayLine(), "") << "an unexpected question";
    }

    void ExpectNothingChanged()
    {
        const auto after = FolderState(m_dir.Dir());
        EXPECT_EQ(after.size(), m_before.size()) << Names(after);
        EXPECT_TRUE(after == m_before) << "now: " << Names(after);
    }

    CMainFrame& Frame() { return *m_app->GetMainFrame(); }
    // Shortcuts work in the active window, and the offscreen platform activates a window only
    // when told, also after a modal window has gone.
    void Save()
    {
        QApplication::setActiveWindow(&Frame());
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Frame()));
        QTest::keyClick(&Frame(), Qt::Key_S, Qt::ControlModifier);
    }

    TempDir m_dir;
    std::string m_map;
    std::map<std::string, FileState> m_before;
    std::unique_ptr<CVellumApp> m_app = std::make_unique<CVellumApp>();
};

TEST_F(NothingLost, SavingAnOpenedMapOnlySaysSo)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const struct
    {
        const char* name;
        std::function<void()> save;
    } ways[] = {
        {"toolbar", [this] { Frame().GetAction(ID_FILE_SAVE)->trigger(); }},
        {"Ctrl+S", [this] { Save(); }},
        {"command", [this] { Frame().OnCommand(ID_FILE_SAVE); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        Run(way.save, {SaveNyi()});
        ExpectNothingChanged();
    }
    EXPECT_EQ(m_app->GetDocuments().size(), 1u);
    EXPECT_FALSE(m_app->GetDocuments().front()->IsModified());
}

TEST_F(NothingLost, SavingANewDocumentAsksForANameAndWritesNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Frame().GetAction(ID_FILE_NEW)->trigger();
    ASSERT_EQ(Frame().GetMdiArea()->subWindowList().size(), 2);
    ASSERT_EQ(Frame().GetActiveView()->GetDocument()->GetPathName(), "");

    // Over the opened map itself and over the other one, each after Qt's own question.
    for (const char* name : {"a.map", "b.map"}) {
        SCOPED_TRACE(name);
        Run([this] { Save(); }, {ChooseSaveName(m_dir.Path(name)),
                                 PressSaying("already exists", QMessageBox::Yes), SaveNyi()});
        ExpectNothingChanged();
    }
    Run([this] { Save(); }, {ChooseSaveName(m_dir.Path("new.map")), SaveNyi()});
    ExpectNothingChanged();
    EXPECT_FALSE(std::filesystem::exists(m_dir.Path("new.map")));
    // Still without a file, so the next Save asks again.
    EXPECT_EQ(Frame().GetActiveView()->GetDocument()->GetPathName(), "");
}

TEST_F(NothingLost, ClosingEverythingAsksNothing)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    Frame().GetAction(ID_FILE_NEW)->trigger();
    Frame().GetAction(ID_WINDOW_NEW)->trigger();
    ASSERT_EQ(Frame().GetMdiArea()->subWindowList().size(), 3);
    Run(
        [this] {
            // Each Close ends the active document with all its windows; bounded, should one stay.
            for (int i = 0; i < 5 && Frame().GetActiveView(); ++i) {
                Frame().OnCommand(ID_FILE_CLOSE);
                Settle();
            }
            Frame().OnCommand(ID_APP_EXIT);
            Settle();
        },
        {});
    EXPECT_TRUE(Frame().GetMdiArea()->subWindowList().isEmpty());
    EXPECT_TRUE(m_app->GetDocuments().empty());
    EXPECT_FALSE(Frame().isVisible());
    m_app.reset();
    Settle();
    ExpectNothingChanged();
}

} // namespace
