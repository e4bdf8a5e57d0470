// Files dropped on the main window open as File > Open opens them; anything else is refused
// before it is dropped, so the pointer says so while it is dragged.

#include "ShellFixture.h"

#include "support/CaseName.h"
#include "support/ModalDriver.h"
#include "ui/VellumDoc.h"

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <filesystem>
#include <functional>

namespace {

// Plays the part of the window system: it builds Qt's drag and drop events by hand and sends them
// straight to the main window, so no real pointer is needed. A test makes the data with Files or
// by itself and keeps it alive while the events run, since they hold only a pointer to it.
class DropTest : public ShellFixture
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_app->InitInstance({}));
        ASSERT_TRUE(ShowFrame());
        // Starts each test with no window open, so the titles and counts checked later come from
        // the test's own steps.
        CloseAll();
    }

    // Drags the data over the middle of the main window; true when the window takes it.
    bool DragEnter(const QMimeData& data)
    {
        // Event positions are relative to the window that receives them, hence rect() and not the
        // place on the screen.
        const QPoint centre = Frame().rect().center();
        QDragEnterEvent enter(centre, Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data,
                              Qt::LeftButton, Qt::NoModifier);
        // sendEvent returns after the handler has run, so the event can live on the stack and its
        // answer can be read at once.
        QApplication::sendEvent(&Frame(), &enter);
        return enter.isAccepted();
    }

    // Drags it there and drops it; true when the window takes the drop.
    bool Drop(const QMimeData& data)
    {
        // The answer is ignored on purpose: the drop is sent even after a refused drag, so the
        // drop handler has to refuse by itself too.
        DragEnter(data);
        QDropEvent drop(QPointF(Frame().rect().center()),
                        Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &data, Qt::LeftButton,
                        Qt::NoModifier);
        QApplication::sendEvent(&Frame(), &drop);
        // Runs what the drop left in the event queue before a test looks at the windows.
        QApplication::processEvents();
        Settle();
        return drop.isAccepted();
    }

    // Local paths become file URLs in the order given, the form in which a file manager hands them
    // over.
    static std::unique_ptr<QMimeData> Files(const std::vector<std::string>& paths)
    {
        auto data = std::make_unique<QMimeData>();
        QList<QUrl> urls;
        for (const std::string& path : paths) {
            urls << QUrl::fromLocalFile(QString::fromStdString(path));
        }
        data->setUrls(urls);
        return data;
    }
};

TEST_F(DropTest, SeveralMapsOpenEachInItsWindow)
{
    // The sizes differ so that the width of 6 below proves the second document is b.map.
    const std::string a = Map("a.map", 4, 3), b = Map("b.map", 6, 2);
    const auto data = Files({a, b});
    // A script without steps: no box is expected while the files open.
    ModalScript none;
    EXPECT_TRUE(DragEnter(*data));
    EXPECT_TRUE(Drop(*data));
    EXPECT_EQ(WindowTitles(), (QStringList{"a.map", "b.map"}));
    ASSERT_EQ(m_app->GetDocuments().size(), 2u);
    EXPECT_EQ(m_app->GetDocuments()[1]->GetGrid().GetWidth(), 6);
    // The file dropped last ends up active and at the front of the recent files.
    EXPECT_EQ(Active()->windowTitle(), "b.map");
    EXPECT_TRUE(Active()->isMaximized());
    EXPECT_EQ(m_app->GetRecentFiles().GetFiles().front(), b);
}

// As File > Open: a map already open comes forward instead of opening twice, and a file that
// cannot be opened gets the file-error box, the other files opening all the same.
TEST_F(DropTest, DroppedFilesOpenAsFileOpenOpensThem)
{
    // gone.map is only a path; nothing is written there.
    const std::string a = Map("a.map"), b = Map("b.map"), missing = m_dir.Path("gone.map");
    ASSERT_NE(m_app->OpenDocumentFile(a), nullptr);
    ASSERT_NE(m_app->OpenDocumentFile(b), nullptr);
    const auto again = Files({a});
    // b.map was opened last and is active, so a.map becoming active shows that the drop brought it
    // forward.
    EXPECT_TRUE(Drop(*again));
    EXPECT_EQ(m_app->GetDocuments().size(), 2u);
    EXPECT_EQ(Active()->windowTitle(), "a.map");

    std::vector<ShownBox> boxes;
    // The missing file comes first, so b.map coming forward shows that the error did not stop the
    // rest. b.map is already open, which keeps the count at 2.
    const auto mixed = Files({missing, b});
    {
        // One answer for the whole block, although the drag is sent twice, here and inside Drop:
        // dragging alone must not try to open anything.
        ModalScript answers({PressOk(boxes)});
        EXPECT_TRUE(DragEnter(*mixed));
        EXPECT_TRUE(Drop(*mixed));
        EXPECT_TRUE(answers.AllAnswered());
        EXPECT_EQ(answers.StrayLine(), "");
    }
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text.toStdString(), missing + " was not found.");
    EXPECT_EQ(m_app->GetDocuments().size(), 2u);
    EXPECT_EQ(Active()->windowTitle(), "b.map");
}

struct RefusedCase
{
    const char* name;
    // Builds the data inside the running test, from the paths of a map and a folder that both
    // exist.
    std::function<std::unique_ptr<QMimeData>(const std::string& map, const std::string& folder)>
        make;
};

class DropRefused : public DropTest, public ::testing::WithParamInterface<RefusedCase>
{
};

// Neither the drag nor the drop is taken, and nothing opens.
TEST_P(DropRefused, NothingOpens)
{
    // A good map, so that a refusal comes from the form of the data and not from a file that would
    // not open.
    const std::string map = Map("a.map");
    const std::string folder = m_dir.Path("maps");
    std::filesystem::create_directory(folder);
    const auto data = GetParam().make(map, folder);
    ModalScript none;
    EXPECT_FALSE(DragEnter(*data));
    EXPECT_FALSE(Drop(*data));
    EXPECT_TRUE(m_app->GetDocuments().empty());
    EXPECT_TRUE(Windows().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Drops, DropRefused,
    ::testing::Values(
        RefusedCase{"Text",
                    [](const std::string& map, const std::string&) {
                        // The text is the path of a map that would open, but text is not a list of
                        // files.
                        auto data = std::make_unique<QMimeData>();
                        data->setText(QString::fromStdString(map));
                        return data;
                    }},
        RefusedCase{"RemoteAddress",
                    [](const std::string&, const std::string&) {
                        auto data = std::make_unique<QMimeData>();
                        data->setUrls({QUrl("https://example.org/a.map")});
                        return data;
                    }},
        RefusedCase{"Folder",
                    [](const std::string&, const std::string& folder) {
                        auto data = std::make_unique<QMimeData>();
                        // A local URL like that of a file; only a look at the disk tells that it
                        // is a folder.
                        data->setUrls({QUrl::fromLocalFile(QString::fromStdString(folder))});
                        return data;
                    }},
        RefusedCase{"FileWithAFolder",
                    [](const std::string& map, const std::string& folder) {
                        auto data = std::make_unique<QMimeData>();
                        // One folder refuses the whole set: the map beside it does not open
                        // either.
                        data->setUrls({QUrl::fromLocalFile(QString::fromStdString(map)),
                                       QUrl::fromLocalFile(QString::fromStdString(folder))});
                        return data;
                    }},
        RefusedCase{"Nothing", [](const std::string&,
                                  const std::string&) { return std::make_unique<QMimeData>(); }}),
    CaseName());

} // namespace
