#include "HelpDocuments.h"

#include "platform/MainWindow.h"
#include "util/ProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStyle>

namespace {

// From the installed window program's folder, or absolute: set by the build from its install
// folders.
constexpr const char* kInstalledHelpFolder = VELLUM_HELP_FROM_PROGRAM;

// One window per document, owned by the main window; asking again brings it forward with the
// text read anew. A document that cannot be read shows nothing.
void ShowHelpText(const QString& path, const QString& name)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    const QString text = QString::fromLocal8Bit(file.readAll());
    QWidget* owner = AfxGetMainWnd();
    const QString objectName = "help-" + name;
    QPlainTextEdit* window =
        owner ? owner->findChild<QPlainTextEdit*>(objectName, Qt::FindDirectChildrenOnly) : nullptr;
    if (!window) {
        window = new QPlainTextEdit(owner);
        window->setWindowFlag(Qt::Window);
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setObjectName(objectName);
        window->setWindowTitle(name);
        window->setReadOnly(true);
        window->setLineWrapMode(QPlainTextEdit::NoWrap);
        window->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
        window->resize(680, 520);
        // Esc and Ctrl+W close it, as they close a viewer.
        auto close = new QAction(window);
        close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence("Ctrl+W")});
        close->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(close, &QAction::triggered, window, &QWidget::close);
        window->addAction(close);
        if (owner) {
            // Centred over the main window, and a caption's height down and right of each help
            // window already open, so that both show.
            const int others =
                static_cast<int>(
                    owner->findChildren<QPlainTextEdit*>(Qt::FindDirectChildrenOnly).size()) -
                1;
            const int step = window->style()->pixelMetric(QStyle::PM_TitleBarHeight);
            window->move(owner->geometry().center() - window->rect().center() +
                         QPoint(step, step) * others);
        }
    }
    window->setPlainText(text);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

std::string GetHelpFilePath(const std::string& name)
{
    return FindShippedFile(GetProgramFolder(), kInstalledHelpFolder, name);
}

void OpenHelpFile(const std::string& name)
{
    const QString path = QString::fromLocal8Bit(GetHelpFilePath(name).c_str());
    // Asking the desktop for a missing file would make it complain; the program stays silent.
    if (!QFileInfo(path).isFile()) {
        return;
    }
    const QString title = QString::fromLocal8Bit(name.c_str());
    QObject* owner = AfxGetMainWnd();
    auto opener = new QProcess(owner ? owner : QCoreApplication::instance());
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(opener, &QProcess::errorOccurred, opener,
                     [opener, path, title](QProcess::ProcessError error) {
                         if (error == QProcess::FailedToStart) {
                             ShowHelpText(path, title);
                             opener->deleteLater();
                         }
                     });
    QObject::connect(opener, &QProcess::finished, opener,
                     [opener, path, title](int code, QProcess::ExitStatus status) {
                         if (status != QProcess::NormalExit || code != 0) {
                             ShowHelpText(path, title);
                         }
                         opener->deleteLater();
                     });
    opener->start(kDesktopOpener, {path});
}
