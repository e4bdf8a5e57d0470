// The small things a user meets: where start-up boxes show, the name Save As offers, file dialogs
// with whole columns, the help window's keys and place, menus without empty check boxes, and
// right-to-left layouts.

#include "ShellFixture.h"

#include "res/Resource.h"
#include "support/ModalDriver.h"
#include "support/ScopedEnvironment.h"
#include "ui/HelpDocuments.h"
#include "ui/VellumView.h"

#include <QApplication>
#include <QFileDialog>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

class WindowDetailsTest : public ShellFixture
{
};

// Before the main window shows, a box is in the middle of the screen, not over the place where
// the main window is going to be.
TEST_F(WindowDetailsTest, StartUpBoxesShowInTheMiddleOfTheScreen)
{
    bool owned = true;
    QPoint offCentre;
    {
        ModalScript answers({[&](QWidget* modal) {
            owned = modal->parentWidget() != nullptr;
            offCentre =
                modal->frameGeometry().center() - modal->screen()->availableGeometry().center();
            Dismiss(modal);
        }});
        ASSERT_TRUE(m_app->InitInstance({m_dir.Path("missing.map"), Map("a.map")}));
        EXPECT_TRUE(answers.AllAnswered());
    }
    EXPECT_FALSE(owned);
    EXPECT_LE(offCentre.manhattanLength(), 4);
}

TEST_F(WindowDetailsTest, SaveAsOffersANewDocumentsTitleAsAMapFile)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    QString offered;
    {
        ModalScript answers({ChooseFile("", [&](QFileDialog* dialog) {
            offered = dialog->findChild<QLineEdit*>("fileNameEdit")->text();
        })});
        Frame().OnCommand(ID_FILE_SAVE);
        EXPECT_TRUE(answers.AllAnswered());
    }
    EXPECT_EQ(offered, "Vellum1.map");
}

// Every file dialog opens with the size, kind and date of its files whole, and within the screen.
TEST_F(WindowDetailsTest, FileDialogsShowWholeColumns)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    WriteFileBytes(m_dir.Path("large.map"), std::string(800 * 1024, 'x'));
    bool checked = false;
    {
        ModalScript answers({ChooseFile("", [&](QFileDialog* dialog) {
            auto list = dialog->findChild<QTreeView*>("treeView");
            ASSERT_NE(list, nullptr);
            dialog->setDirectory(QString::fromStdString(m_dir.Dir()));
            ASSERT_TRUE(
                QTest::qWaitFor([&] { return list->model()->rowCount(list->rootIndex()) > 0; }));
            QApplication::processEvents();
            EXPECT_TRUE(dialog->screen()->availableGeometry().contains(dialog->frameGeometry()));
            const QAbstractItemView* view = list; // whose size hint of a column is public
            for (int column = 1; column < list->header()->count(); ++column) {
                SCOPED_TRACE(column);
                EXPECT_GE(list->header()->sectionSize(column), view->sizeHintForColumn(column));
            }
            checked = true;
        })});
        Frame().OnCommand(ID_FILE_OPEN);
        EXPECT_TRUE(answers.AllAnswered());
    }
    EXPECT_TRUE(checked);
}

// The program's own help window, when the desktop opens none: Esc and Ctrl+W close it, and a
// second document opens down and right of the first, not over it.
TEST_F(WindowDetailsTest, TheHelpWindowClosesWithItsKeysAndASecondOneIsOffset)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    const std::string stem = "WindowDetailsHelp-" + std::to_string(::getpid());
    const std::string names[] = {stem + "-a.txt", stem + "-b.txt"};
    for (const std::string& name : names) {
        WriteFileBytes(GetHelpFilePath(name), "help\n");
    }
    const std::string noOpener = m_dir.Path("bin");
    std::filesystem::create_directories(noOpener);
    QList<QPlainTextEdit*> windows;
    {
        const ScopedEnvironment onlyNoOpener(ScopedEnvironment::Variables{{"PATH", noOpener}});
        for (const std::string& name : names) {
            OpenHelpFile(name);
            ASSERT_TRUE(QTest::qWaitFor([&] {
                return Frame().findChild<QPlainTextEdit*>(QString::fromStdString("help-" + name));
            }));
            windows << Frame().findChild<QPlainTextEdit*>(QString::fromStdString("help-" + name));
        }
    }
    const int caption = windows[1]->style()->pixelMetric(QStyle::PM_TitleBarHeight);
    EXPECT_EQ(windows[1]->pos() - windows[0]->pos(), QPoint(caption, caption));

    const QKeySequence keys[] = {QKeySequence(Qt::Key_Escape), QKeySequence("Ctrl+W")};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(keys[i].toString().toStdString());
        QApplication::setActiveWindow(windows[i]);
        ASSERT_TRUE(QTest::qWaitForWindowActive(windows[i]));
        QTest::keySequence(windows[i], keys[i]);
        EXPECT_FALSE(windows[i]->isVisible());
    }
    for (const std::string& name : names) {
        std::filesystem::remove(GetHelpFilePath(name));
    }
}

// An entry that can be checked shows a box, empty when it is not: only a mark is shown.
::testing::AssertionResult NoEmptyBoxes(const QList<QAction*>& actions)
{
    for (QAction* action : actions) {
        if (action->isVisible() && action->isCheckable() && !action->isChecked()) {
            return ::testing::AssertionFailure() << action->text().toStdString();
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(WindowDetailsTest, TheToolbarsMenuAndTheSystemMenuShowNoEmptyBoxes)
{
    ASSERT_TRUE(m_app->InitInstance({}));
    QMenu* popup = Frame().createPopupMenu();
    // The bars and docks by the names and marks the View menu gives them.
    EXPECT_EQ(
        popup->actions(),
        (QList<QAction*>{Frame().GetAction(ID_VIEW_TOOLBAR), Frame().GetAction(ID_VIEW_STATUS_BAR),
                         Frame().GetAction(ID_VIEW_OVERVIEW), Frame().GetAction(ID_VIEW_LEGEND)}));
    Frame().OnCommand(ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(NoEmptyBoxes(popup->actions()));
    Frame().OnCommand(ID_VIEW_STATUS_BAR);
    delete popup;

    EXPECT_TRUE(NoEmptyBoxes(Active()->systemMenu()->actions()));
    EXPECT_EQ(Texts(Active()->systemMenu()->actions()),
              (QStringList{"&Restore", "&Move", "&Size", "Mi&nimize", "Ma&ximize", "|",
                           "&Close\tCtrl+F4"}));
}

// The first and last columns that hold ink other than the background's.
std::pair<int, int> InkColumns(const QImage& image, const QRect& band)
{
    const QRgb background = image.pixel(band.left(), band.top());
    int first = -1, last = -1;
    for (int x = band.left(); x <= band.right(); ++x) {
        for (int y = band.top(); y <= band.bottom(); ++y) {
            if (image.pixel(x, y) != background) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Right to left (-reverse), the header's size starts three pixels in from the right edge, as it
// does from the left edge otherwise, and "Ready" starts at the right of the status bar.
TEST_F(WindowDetailsTest, RightToLeftTheHeaderKeepsItsMarginAndReadyItsPlace)
{
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        SCOPED_TRACE(direction);
        EndApp();
        QApplication::setLayoutDirection(direction);
        m_app = std::make_unique<CVellumApp>();
        ASSERT_TRUE(m_app->InitInstance({Map("a.map")}));
        QApplication::processEvents();
        CVellumView* view = Active()->GetView();
        const QImage header = view->grab().toImage();
        const auto [first, last] =
            InkColumns(header, QRect(0, 0, header.width(), CVellumView::kHeaderHeight));
        ASSERT_GE(first, 0);
        if (direction == Qt::LeftToRight) {
            EXPECT_GE(first, 3);
            EXPECT_LT(first, 8);
        } else {
            EXPECT_LE(last, header.width() - 4);
            EXPECT_GT(last, header.width() - 9);
        }
        auto ready = Frame().statusBar()->findChild<QLabel*>("message");
        const QImage pane = ready->grab().toImage();
        const auto [start, end] = InkColumns(pane, pane.rect());
        ASSERT_GE(start, 0);
        EXPECT_EQ(direction == Qt::LeftToRight ? start < pane.width() / 2 : end > pane.width() / 2,
                  true);
    }
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

// Right to left, Arrange Icons lines the icons up from the right edge, as Qt places them itself.
TEST_F(WindowDetailsTest, RightToLeftArrangeIconsStartsAtTheRight)
{
    QApplication::setLayoutDirection(Qt::RightToLeft);
    ASSERT_TRUE(m_app->InitInstance({Map("a.map"), Map("b.map"), Map("c.map")}));
    Active()->showNormal();
    for (QMdiSubWindow* window : Windows()) {
        window->showMinimized();
        window->move(40, 50);
    }
    QApplication::processEvents();
    Frame().OnCommand(ID_WINDOW_ARRANGE);
    const QSize area = Frame().GetMdiArea()->viewport()->size();
    // Each row from the right edge leftwards, the first along the bottom, the next above it.
    QRect before(QPoint(area.width(), area.height()), QSize(0, 0));
    for (QMdiSubWindow* window : Windows()) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        EXPECT_TRUE(window->isMinimized());
        const QRect icon = window->geometry();
        if (icon.bottom() == before.bottom()) {
            EXPECT_EQ(icon.right() + 1, before.left());
        } else {
            EXPECT_EQ(icon.right() + 1, area.width());
            EXPECT_EQ(icon.bottom() + 1, before.top());
        }
        before = icon;
    }
    EndApp();
    QApplication::setLayoutDirection(Qt::LeftToRight);
}

} // namespace
