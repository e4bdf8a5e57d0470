#include "MessageBox.h"

#include "platform/MainWindow.h"
#include "platform/Translated.h"
#include "res/Resource.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QStyle>

namespace {

// The box sizes itself to its text; a short text would leave the caption cut in the title bar,
// beside the window manager's icon and buttons, each about as wide as the title bar is high.
void MakeRoomForCaption(QMessageBox& box)
{
    auto grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) {
        return;
    }
    const int titleBar = box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    const int width = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar"))
                          .horizontalAdvance(box.windowTitle()) +
                      6 * titleBar;
    grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Fixed, QSizePolicy::Minimum),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

} // namespace

void AfxMessageBox(const CText& text)
{
    AfxMessageBox(Translated(text));
}

void AfxMessageBox(const QString& text)
{
    // Over the dialog that is open, if any, otherwise over the main window, even while the window
    // manager has not yet given the focus back after a dialog. A main window not yet shown (the
    // boxes of start-up) would place the box where the window is going to be: it goes in the
    // middle of the screen instead.
    QWidget* owner = QApplication::activeModalWidget();
    owner = owner ? owner : AfxGetMainWnd();
    owner = owner && owner->isVisible() ? owner : nullptr;
    QMessageBox box(QMessageBox::Warning, AFX_IDS_APP_TITLE, text, QMessageBox::Ok, owner);
    if (owner) {
        box.setWindowIcon(owner->window()->windowIcon());
    }
    MakeRoomForCaption(box);
    box.exec();
}
