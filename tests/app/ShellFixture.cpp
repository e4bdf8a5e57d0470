/*
 * Gives a shell test a fresh application over emptied settings, and reads its windows and menus
 * back as plain lists of text to compare. The application ends through EndApp, whether a test is
 * over or Restart wants a new one. Between those points the helpers reach the windows through
 * Frame(), so they need a live application with a main window.
 */
#include "ShellFixture.h"

#include "MapFileWriter.h"
#include "res/Resource.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QTest>

#include <cstdint>
#include <vector>

void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

QStringList Texts(const QList<QAction*>& actions, QString (QAction::*text)() const)
{
    QStringList texts;
    for (QAction* action : actions) {
        texts << (action->isSeparator() ? QString("|") : (action->*text)());
    }
    return texts;
}

ShellFixture::ShellFixture()
{
    QSettings(kProfileOrganization, kProfileApplication).clear();
}

ShellFixture::~ShellFixture()
{
    EndApp();
}

void ShellFixture::EndApp()
{
    // Can run twice: after a reset the null check skips the hiding, so the destructor may follow a
    // test that has already ended the application.
    if (m_app && m_app->GetMainFrame()) {
        Frame().hide();
    }
    m_app.reset();
    Settle();
}

void ShellFixture::Restart()
{
    // Ended first, because assigning to m_app alone would build the new application while the old
    // one still exists.
    EndApp();
    m_app = std::make_unique<CVellumApp>();
}

bool ShellFixture::ShowFrame()
{
    Frame().show();
    return QTest::qWaitForWindowExposed(&Frame());
}

QList<QMdiSubWindow*> ShellFixture::Windows()
{
    return Frame().GetMdiArea()->subWindowList(QMdiArea::CreationOrder);
}

QStringList ShellFixture::WindowTitles()
{
    QStringList titles;
    for (QMdiSubWindow* window : Windows()) {
        titles << window->windowTitle();
    }
    return titles;
}

QStringList ShellFixture::MenuTitles()
{
    return Texts(Frame().menuBar()->actions());
}

QMenu* ShellFixture::Menu(int index)
{
    // As the user meets it: the lists it builds as it opens are up to date.
    QMenu* menu = Frame().menuBar()->actions().value(index)->menu();
    emit menu->aboutToShow();
    return menu;
}

QMenu* ShellFixture::MenuTitled(const QString& title)
{
    // Titles are compared with their ampersands, as in "&File". A match goes through Menu, so its
    // lists are refreshed too.
    for (int i = 0; i < Frame().menuBar()->actions().size(); ++i) {
        if (Frame().menuBar()->actions()[i]->text() == title) {
            return Menu(i);
        }
    }
    ADD_FAILURE() << "no menu " << title.toStdString();
    return nullptr;
}

void ShellFixture::CloseAll()
{
    for (QMdiSubWindow* window : Windows()) {
        window->close();
    }
    Settle();
}

std::string ShellFixture::Map(const std::string& name, int width, int height)
{
    // The default size gives 4 * 3 = 12 cells. The path comes back even when writing failed, with
    // the failure recorded.
    MapFileHeader header;
    header.width = width;
    header.height = height;
    const std::string path = m_dir.Path(name);
    EXPECT_TRUE(
        WriteMapFile(path, EncodeMapFile(header, std::vector<std::uint32_t>(width * height, 7))));
    return path;
}
