#pragma once

#include "app/ChildFrame.h"
#include "app/MainFrame.h"
#include "app/VellumApp.h"
#include "support/Settle.h"
#include "support/TempDir.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

class QAction;
class QMdiSubWindow;
class QMenu;

// Readable failure messages; found by argument-dependent lookup, so not in a namespace.
void PrintTo(const QString& text, std::ostream* out);

// The texts of actions, separators as "|".
QStringList Texts(const QList<QAction*>& actions,
                  QString (QAction::*text)() const = &QAction::text);

// One application with its main window per test, and a folder for its maps; the settings start
// empty.
class ShellFixture : public ::testing::Test
{
protected:
    ShellFixture();
    ~ShellFixture() override;

    // Exit hides the main window before the application object goes; the tests end alike.
    void EndApp();
    // Ends the application and makes a fresh one, as the program starts again.
    void Restart();
    // Shows the main window; false when it was not exposed in time.
    bool ShowFrame();

    CMainFrame& Frame() { return *m_app->GetMainFrame(); }
    // The document windows in the order they were made, as the Window menu lists them.
    QList<QMdiSubWindow*> Windows();
    QStringList WindowTitles();
    CChildFrame* Active() { return Frame().GetActiveFrame(); }
    QStringList MenuTitles();
    // The menu bar's menu, as it opens.
    QMenu* Menu(int index);
    QMenu* MenuTitled(const QString& title);
    void CloseAll();
    // A map file of the size given, every cell 7.
    std::string Map(const std::string& name, int width = 4, int height = 3);

    TempDir m_dir;
    std::unique_ptr<CVellumApp> m_app = std::make_unique<CVellumApp>();
};
