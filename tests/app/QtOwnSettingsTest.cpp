// Qt's own dialogs and the settings file all Qt programs share: whatever is in its place stays as
// it was, and nothing there holds a dialog up. A program of its own, as what it turns aside holds
// for its whole process.

#include "app/QtOwnSettings.h"
#include "support/TempDir.h"

#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <tuple>

namespace {

// What tells a file replaced, written or made: its inode, kind and mode, size and time of change.
auto Identity(const std::string& path)
{
    struct stat st = {};
    const bool found = ::lstat(path.c_str(), &st) == 0;
    return std::make_tuple(found, st.st_ino, st.st_mode, st.st_size, st.st_mtim.tv_sec,
                           st.st_mtim.tv_nsec);
}

// A file dialog and a colour dialog with a custom colour, shown and closed: each reads the shared
// file, and writes it when it goes.
void UseQtsDialogs()
{
    {
        QFileDialog files;
        files.show();
        QCoreApplication::processEvents();
        files.close();
    }
    QColorDialog::setCustomColor(0, Qt::darkCyan);
    {
        QColorDialog colors;
        colors.show();
        QCoreApplication::processEvents();
        colors.close();
    }
}

} // namespace

TEST(QtOwnSettings, QtsDialogsLeaveTheSharedSettingsFileAsItWas)
{
    KeepQtSettingsAside();
    const std::string config = std::getenv("XDG_CONFIG_HOME");
    std::filesystem::create_directories(config);
    const std::string file = config + "/QtProject.conf";
    TempDir dir;
    const std::string target = dir.Path("elsewhere.conf");
    const struct
    {
        const char* what;
        std::function<void()> make;
    } cases[] = {
        {"no file", [] {}},
        {"a read-only file",
         [&] {
             WriteFileBytes(file, "[FileDialog]\nviewMode=List\n");
             ::chmod(file.c_str(), 0444);
         }},
        {"a link to a file elsewhere",
         [&] {
             WriteFileBytes(target, "[FileDialog]\nviewMode=List\n");
             std::filesystem::create_symlink(target, file);
         }},
        // Last: without the turning aside, reading it waits for a writer for ever.
        {"a FIFO nobody writes", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(file);
        c.make();
        const auto before = Identity(file);
        const auto targetBefore = Identity(target);
        UseQtsDialogs();
        EXPECT_EQ(Identity(file), before);
        EXPECT_EQ(Identity(target), targetBefore);
    }
    std::filesystem::remove(file);
}
