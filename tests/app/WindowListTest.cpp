// Names shown as they are in titles and menus, and the Window list with more windows than access
// keys.

#include "ShellFixture.h"

#include "res/Resource.h"
#include "support/ModalDriver.h"
#include "util/RecentFileList.h"

#include <QApplication>
#include <QDialog>
#include <QKeySequence>
#include <QListWidget>
#include <QMdiArea>
#include <QMenu>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// A menu entry's text as the menu shows it: "&&" is an "&", a single "&" marks the access key.
QString Shown(const QString& text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '&' && i + 1 < text.size()) {
            ++i;
        }
        shown += text[i];
    }
    return shown;
}

class WindowListTest : public ShellFixture
{
protected:
    QMenu* MenuTitled(const QString& title)
    {
        const qsizetype index = MenuTitles().indexOf(title);
        EXPECT_GE(index, 0) << title.toStdString();
        return Menu(static_cast<int>(index));
    }
    // The Window menu's entries after its commands, as the menu shows them when it opens.
    QList<QAction*> ListEntries()
    {
        QList<QAction*> entries = MenuTitled("&Window")->actions();
        const qsizetype separator = entries.indexOf(Frame().GetAction(ID_WINDOW_ARRANGE)) + 1;
        return entries.mid(separator + 1);
    }
    QAction* EntryFor(const QString& title)
    {
        for (QAction* entry : ListEntries()) {
            if (Shown(entry->text()).endsWith(" " + title)) {
                return entry;
            }
        }
        ADD_FAILURE() << "no entry for " << title.toStdString();
        return nullptr;
    }
    void Pick(const QString& title)
    {
        if (QAction* entry = EntryFor(title)) {
            entry->trigger();
            QApplication::processEvents();
        }
    }
    QString ActiveTitle() { return Active() ? Active()->windowTitle() : QString(); }
};

TEST_F(WindowListTest, NamesShowAsTheyAreInTitlesAndMenus)
{
    const std::string weird = Map(R"(we\ird.map)"), ampersand = Map("R&D.map");
    ASSERT_TRUE(m_app->InitInstance({weird, ampersand}));
    // Only "/" separates folders: the backslash belongs to the name.
    EXPECT_EQ(WindowTitles(), (QStringList{R"(we\ird.map)", "R&D.map"}));
    EXPECT_EQ(Frame().windowTitle(), "VellumViewer - [R&D.map]");

    const QList<QAction*> windows = ListEntries();
    ASSERT_EQ(windows.size(), 2);
    EXPECT_EQ(Shown(windows[0]->text()), R"(1 we\ird.map)");
    EXPECT_EQ(Shown(windows[1]->text()), "2 R&D.map");
    // The number is the entry's only access key.
    EXPECT_EQ(QKeySequence::mnemonic(windows[1]->text()), QKeySequence(Qt::ALT | Qt::Key_2));

    QStringList recent;
    for (QAction* action : MenuTitled("&File")->actions()) {
        if (action->text().startsWith("&1 ") || action->text().startsWith("&2 ")) {
            recent << Shown(action->text());
            EXPECT_EQ(QKeySequence::mnemonic(action->text()).toString(),
                      QKeySequence(Qt::ALT | (action->text().at(1) == '1' ? Qt::Key_1 : Qt::Key_2))
                          .toString());
        }
    }
    EXPECT_EQ(recent, (QStringList{"1 " + QString::fromStdString(AbbreviatePath(ampersand, 30)),
                                   "2 " + QString::fromStdString(AbbreviatePath(weird, 30))}));
}

// Past nine windows the list stops at nine, each with its own access key, and "More Windows..."
// lists them all.
TEST_F(WindowListTest, PastNineWindowsMoreWindowsListsThemAll)
{
    std::vector<std::string> maps;
    QStringList titles;
    for (int i = 1; i <= 12; ++i) {
        maps.push_back(Map("m" + std::to_string(i) + ".map"));
        titles << QString("m%1.map").arg(i);
    }
    ASSERT_TRUE(m_app->InitInstance(maps));

    const QList<QAction*> entries = ListEntries();
    ASSERT_EQ(entries.size(), 10);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Shown(entries[i]->text()), QString("%1 %2").arg(i + 1).arg(titles[i]));
    }
    EXPECT_EQ(entries[9]->text(), "&More Windows...");
    // Every item of the menu has a key of its own.
    std::set<QString> keys;
    for (QAction* action : MenuTitled("&Window")->actions()) {
        const QString key = QKeySequence::mnemonic(action->text()).toString();
        if (!key.isEmpty()) {
            EXPECT_TRUE(keys.insert(key).second) << key.toStdString();
        }
    }

    QStringList listed;
    {
        ModalScript script({Ending([&listed](QWidget* modal) {
            EXPECT_EQ(modal->windowTitle(), "Select Window");
            auto list = modal->findChild<QListWidget*>("windows");
            ASSERT_NE(list, nullptr);
            for (int row = 0; row < list->count(); ++row) {
                listed << list->item(row)->text();
            }
            // The active window is the one selected at first.
            EXPECT_EQ(list->currentItem()->text(), "m12.map");
            list->setCurrentRow(10);
            static_cast<QDialog*>(modal)->accept();
        })});
        entries[9]->trigger();
        ASSERT_TRUE(script.AllAnswered());
    }
    EXPECT_EQ(listed, titles);
    EXPECT_EQ(ActiveTitle(), "m11.map");
    EXPECT_TRUE(Active()->isMaximized());

    // Cancelled, nothing changes.
    {
        ModalScript cancel(
            {Ending([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); })});
        ListEntries()[9]->trigger();
        ASSERT_TRUE(cancel.AllAnswered());
    }
    EXPECT_EQ(ActiveTitle(), "m11.map");
}

// Picking a minimized window from the list brings it back: maximized after a maximized window,
// at its normal place otherwise.
TEST_F(WindowListTest, PickingAMinimizedWindowRestoresIt)
{
    ASSERT_TRUE(m_app->InitInstance({Map("a.map"), Map("b.map"), Map("c.map")}));
    Windows()[0]->showMinimized();
    ASSERT_TRUE(Active()->isMaximized());
    Pick("a.map");
    EXPECT_EQ(ActiveTitle(), "a.map");
    EXPECT_FALSE(Active()->isMinimized());
    EXPECT_TRUE(Active()->isMaximized());

    Active()->showNormal();
    QApplication::processEvents();
    const QRect normal = Windows()[1]->geometry();
    Pick("b.map");
    Windows()[1]->showMinimized();
    Pick("c.map");
    Pick("b.map");
    EXPECT_EQ(ActiveTitle(), "b.map");
    EXPECT_FALSE(Active()->isMinimized());
    EXPECT_FALSE(Active()->isMaximized());
    EXPECT_EQ(Active()->geometry(), normal);
}

} // namespace
