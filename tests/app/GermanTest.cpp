// The program under a German desktop (LANGUAGE=de, LANG=de_DE.UTF-8, set for this binary alone):
// the real windows with the translations that start-up installs, Qt's own dialogs, and the
// command line; what the program writes stays as in every language.

#include "app/FindBar.h"
#include "app/ShellFixture.h"
#include "map/MapSizeText.h"
#include "platform/Translated.h"
#include "platform/Translations.h"
#include "res/Resource.h"
#include "support/MapFixtures.h"
#include "support/ModalDriver.h"
#include "support/RunProgram.h"
#include "ui/VellumDoc.h"
#include "ui/VellumView.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

// Checks the German texts at two levels: in this process, by driving the frame and reading its
// menus, labels and dialogs, and in child processes, by comparing exit codes and output streams.
// The window tests share the fixture, whose translations must exist before InitInstance builds the
// frame. Modal dialogs are answered by a script queued before the commands that open them. The
// command line tests take their language either from this binary's environment or from one set for
// the child, so that German and English runs can be compared.
class German : public ShellFixture
{
protected:
    QString StatusMessage() { return Frame().statusBar()->currentMessage(); }

    // Built after the ShellFixture part and before the test body, and destroyed before that part;
    // the German menu titles expected right after InitInstance depend on this order.
    const CTranslations m_translations;
};

TEST_F(German, MenusDialogsAndMessagesSpeakGerman)
{
    // 40 x 30 makes 1200 cells, enough for the message below to need a thousands separator.
    ASSERT_TRUE(m_app->InitInstance({Map("a.map", 40, 30)}));
    // Fenster has the letter f, so Farben is reached by r; the titles are compared with their
    // ampersands to pin this down.
    EXPECT_EQ(MenuTitles(),
              (QStringList{"&Datei", "&Bearbeiten", "&Ansicht", "Fa&rben", "&Fenster", "&Hilfe"}));
    EXPECT_EQ(Frame().findChild<QLabel*>("message")->text(), "Bereit");
    EXPECT_EQ(Translated(GetMapSizeText(Active()->GetView()->GetDocument()->GetGrid())),
              "Kartengröße=40 x 30");

    // A count of cells in a sentence is written as the locale writes numbers.
    QTest::keyClick(&Frame(), Qt::Key_F, Qt::ControlModifier);
    QTest::keyClicks(Frame().GetFindBar()->GetField(), "7");
    EXPECT_EQ(StatusMessage(), "1.200 Zellen enthalten 7.");

    // Declared outside the block because the script's handlers fill them by reference and they are
    // compared after the script is gone.
    std::map<QString, QString> setColor;
    QString saveBox;
    {
        // The answers stand in the order of the three commands below. They must be queued first,
        // since a modal dialog holds up OnCommand until it is closed.
        ModalScript answers({
            ChooseFile("",
                       [](QFileDialog* dialog) {
                           EXPECT_EQ(dialog->windowTitle(), "Öffnen");
                           EXPECT_EQ(dialog->nameFilters(),
                                     (QStringList{"Kartendateien (*.map)", "Alle Dateien (*)"}));
                           // Qt's own words, from its translation.
                           auto buttons = dialog->findChild<QDialogButtonBox*>("buttonBox");
                           // A failed ASSERT here leaves only this handler, not the test; it keeps
                           // the next line from using a null pointer.
                           ASSERT_NE(buttons, nullptr);
                           EXPECT_EQ(buttons->button(QDialogButtonBox::Cancel)->text(),
                                     "Abbrechen");
                           EXPECT_EQ(dialog->findChild<QLabel*>("lookInLabel")->text(),
                                     "Suchen in:");
                       }),
            Ending([&](QWidget* dialog) {
                setColor["caption"] = dialog->windowTitle();
                for (const char* item :
                     {"dlgitem-65535-0", "dlgitem-65535-2", "dlgitem-1", "dlgitem-2"}) {
                    // Labels and buttons both have a "text" property, so one read serves them
                    // without a cast to either class.
                    setColor[item] = dialog->findChild<QWidget*>(item)->property("text").toString();
                }
                // The texts are copied before this click, which ends the dialog.
                QTest::mouseClick(dialog->findChild<QPushButton*>("dlgitem-2"), Qt::LeftButton);
            }),
            PressOk(saveBox),
        });
        Frame().OnCommand(ID_FILE_OPEN);
        Frame().OnCommand(ID_COLORS_SETCOLOR);
        Frame().OnCommand(ID_FILE_SAVE);
        // A command that opened no dialog would leave its answer unused, which the comparisons of
        // texts alone might not explain.
        EXPECT_TRUE(answers.AllAnswered());
    }
    EXPECT_EQ(setColor, (std::map<QString, QString>{{"caption", "Farbe setzen"},
                                                    {"dlgitem-65535-0", "Index (hex)"},
                                                    {"dlgitem-65535-2", "Farbe (hex)"},
                                                    {"dlgitem-1", "OK"},
                                                    {"dlgitem-2", "Abbrechen"}}));
    EXPECT_EQ(saveBox, "Speichern ist noch nicht eingebaut");
}

// The letter after "&", "&&" being an ampersand; none for a text without one.
QChar AccessKey(const QString& text)
{
    // Going on by two steps over both halves of a "&&". In "Save && &Close" the pair at 5 is
    // skipped, the search resumes at 7 and the "&" at 8 gives c. An "&" at the very end gives no
    // key.
    for (qsizetype at = text.indexOf('&'); at >= 0 && at + 1 < text.size();
         at = text.indexOf('&', at + 2)) {
        if (text[at + 1] != '&') {
            // Lower case, so that "&Datei" and "&datei" would count as the same key.
            return text[at + 1].toLower();
        }
    }
    return QChar();
}

// Each menu's items, and the menu bar's menus, are reached by letters of their own.
void ExpectUniqueAccessKeys(const QString& where, const QList<QAction*>& actions)
{
    // A new map for each call: a letter may recur in another menu or submenu, but not within one.
    std::map<QChar, QString> taken;
    for (QAction* action : actions) {
        const QChar key = AccessKey(action->text());
        // emplace leaves an existing entry alone, so the message can name the first holder of the
        // key as well as the newcomer. Texts without a key never clash.
        if (!key.isNull() && !taken.emplace(key, action->text()).second) {
            ADD_FAILURE() << where.toStdString() << ": " << taken[key].toStdString() << " and "
                          << action->text().toStdString() << " share the key " << key.toLatin1();
        }
        if (QMenu* submenu = action->menu()) {
            ExpectUniqueAccessKeys(where + " > " + action->text(), submenu->actions());
        }
    }
}

TEST_F(German, EveryMenuKeepsItsAccessKeysApart)
{
    ASSERT_TRUE(m_app->InitInstance({Map("a.map"), Map("b.map")}));
    // The open state comes first, because CloseAll cannot be undone within the loop.
    for (bool documentOpen : {true, false}) {
        if (!documentOpen) {
            CloseAll();
        }
        // Each menu opened once, so that it holds its lists of files and windows.
        for (int i = 0; i < Frame().menuBar()->actions().size(); ++i) {
            Menu(i)->hide();
        }
        // One call covers the bar and, by recursion, the menus below it, with the path in the
        // message growing as in "menu bar > &Datei".
        ExpectUniqueAccessKeys("menu bar", Frame().menuBar()->actions());
    }
}

// Sets no language itself: the German output expected below depends on the child inheriting this
// binary's environment.
ProgramResult Vellum(const std::vector<std::string>& args)
{
    return RunProgram(VELLUM_EXE, args);
}

// The program in the given language, whatever this binary's is.
ProgramResult VellumIn(const std::string& language, const std::vector<std::string>& args)
{
    // env takes the assignments before the program's name and passes on what follows it. LANG
    // names no language here, leaving the choice to LANGUAGE, and LC_ALL is overridden because an
    // inherited one would outrank LANG.
    std::vector<std::string> command = {"LANGUAGE=" + language, "LANG=C.UTF-8",
                                        "LC_ALL=", VELLUM_EXE};
    command.insert(command.end(), args.begin(), args.end());
    return RunProgram("/usr/bin/env", command);
}

TEST(GermanCommandLine, TellsInGermanAndWritesAsInEnglish)
{
    const ProgramResult help = Vellum({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    // rfind from position 0 can match only at the start, so this tests the prefix and leaves the
    // rest of the help free to change.
    EXPECT_EQ(help.out.rfind("Aufruf: vellum [QT-OPTION]... [--] [KARTE]...\n", 0), 0u) << help.out;

    TempDir dir;
    const std::string missing = dir.Path("none.map");
    const ProgramResult notFound = Vellum({"--info", missing});
    EXPECT_EQ(notFound.exitCode, 1);
    EXPECT_EQ(notFound.err, "vellum: " + missing + " wurde nicht gefunden.\n");

    const ProgramResult usage = Vellum({"--bogus"});
    EXPECT_EQ(usage.exitCode, 2);
    EXPECT_EQ(usage.err, "vellum: Unbekannte Option '--bogus'\n'vellum --help' zeigt mehr.\n");

    // The core's numbers too follow the locale.
    const std::string large = dir.Path("large.map");
    // The header claims 2000 x 2000 = 4,000,000 cells but none are supplied, so the limit is
    // tested without a large file.
    WriteFileBytes(large, EncodeMapFile(Header(2000, 2000), {}, false));
    EXPECT_EQ(Vellum({"--info", large}).err,
              "vellum: Warnung: " + large +
                  " hat 2000 x 2000 = 4.000.000 Zellen; die größte Karte hat 1.000.000; nichts "
                  "wurde gelesen\n");

    // What the program writes is the same in every language: --info's line, palettes, pictures.
    const std::string map = dir.Path("a.map");
    // Twelve cells for 4 x 3, all 7, the index whose colour --set-color changes below.
    WriteFileBytes(map, EncodeMapFile(Header(4, 3), std::vector<std::uint32_t>(12, 7)));
    for (const char* language : {"de", "en"}) {
        SCOPED_TRACE(language);
        const ProgramResult info = VellumIn(language, {"--info", map});
        EXPECT_EQ(info.out, "MapSize=4 x 3\n");
        // The output names carry the language, so the second run does not overwrite the first
        // one's files before they are compared.
        const ProgramResult written = VellumIn(
            language, {"--export", dir.Path(std::string(language) + ".png"), "--set-color",
                       "7=1a2b3c", "--save-colors", dir.Path(std::string(language) + ".ini"), map});
        EXPECT_EQ(written.exitCode, 0) << written.err;
    }
    EXPECT_EQ(ReadFileBytes(dir.Path("de.ini")), ReadFileBytes(dir.Path("en.ini")));
    EXPECT_EQ(ReadFileBytes(dir.Path("de.png")), ReadFileBytes(dir.Path("en.png")));
}

// The first of the user's languages that the program speaks, English included, wins.
TEST(GermanCommandLine, TheFirstLanguageWithATranslationOrEnglishIsSpoken)
{
    // "fr:de" passes over French to German, while "en:de" stops at English although German
    // follows. "en_GB" counts as English, and "fr" alone falls back to it.
    const struct
    {
        const char* languages;
        const char* usage;
    } cases[] = {
        {"de", "Aufruf: "},      {"fr:de", "Aufruf: "}, {"en:de", "usage: "},
        {"en_GB:de", "usage: "}, {"fr", "usage: "},
    };
    for (const auto& c : cases) {
        const ProgramResult help = VellumIn(c.languages, {"--help"});
        EXPECT_EQ(help.out.rfind(c.usage, 0), 0u) << c.languages << ": " << help.out;
    }
}

} // namespace
