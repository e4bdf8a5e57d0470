/*
 * Rebuilds the tail of a menu from the area's subwindows each time the menu is about to show. The
 * actions added are remembered in m_entries, so that the next rebuild takes out just those and
 * leaves the menu's other entries alone. A pick ends in Activate, directly from a listed entry or
 * by way of the modal dialog in AskForWindow. Both ways hold the windows through QPointer, because
 * one may be destroyed between being listed and being picked.
 */
#include "WindowListMenu.h"

#include "MenuText.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// The "Select Window" dialog: every window by its title, the current one selected. Null when
// cancelled.
QMdiSubWindow* AskForWindow(QWidget* parent, const QList<QMdiSubWindow*>& windows,
                            QMdiSubWindow* current)
{
    QDialog dialog(parent);
    dialog.setWindowTitle(QCoreApplication::translate("CWindowListMenu", "Select Window"));
    auto list = new QListWidget(&dialog);
    list->setObjectName("windows");
    for (QMdiSubWindow* window : windows) {
        list->addItem(window->windowTitle());
    }
    // With no current window indexOf gives -1, which selects no row; accepting the dialog like
    // that counts as a cancel below.
    list->setCurrentRow(static_cast<int>(windows.indexOf(current)));
    auto label =
        new QLabel(QCoreApplication::translate("CWindowListMenu", "&Select window:"), &dialog);
    label->setBuddy(list);
    auto buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // Activating a row, by a double click or Enter for instance, accepts the dialog just as OK
    // does.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    auto layout = new QVBoxLayout(&dialog);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(buttons);
    // Events go on while the dialog is open: a window that went meanwhile is not picked.
    QList<QPointer<QMdiSubWindow>> guarded(windows.begin(), windows.end());
    if (dialog.exec() != QDialog::Accepted || list->currentRow() < 0) {
        return nullptr;
    }
    // Rows were added in the order of the windows, so the row number indexes this list too. A
    // window destroyed meanwhile reads as null, which the caller treats like a cancel.
    return guarded.value(list->currentRow());
}

} // namespace

CWindowListMenu::CWindowListMenu(QMenu* menu, QMdiArea* area)
    : QObject(menu), m_menu(menu), m_area(area)
{
    connect(menu, &QMenu::aboutToShow, this, [this] { Rebuild(); });
}

void CWindowListMenu::Activate(QMdiSubWindow* window)
{
    // Restored before it is activated, so that the pick brings up the window's contents and not
    // just its minimized title bar.
    if (window->isMinimized()) {
        window->showNormal();
    }
    // A plain activation: the area maximizes the window only if the active one was.
    m_area->setActiveSubWindow(window);
}

void CWindowListMenu::Rebuild()
{
    // removeAction only detaches an action, which the menu still owns; without deleteLater the old
    // entries would pile up with every showing.
    for (QAction* entry : m_entries) {
        m_menu->removeAction(entry);
        entry->deleteLater();
    }
    m_entries.clear();
    // Creation order keeps a window's number the same as others are activated; it shifts only when
    // an earlier window goes.
    const QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) {
        return;
    }
    m_entries.append(m_menu->addSeparator());
    for (int i = 0; i < windows.size() && i < kListedWindows; ++i) {
        QMdiSubWindow* window = windows[i];
        QAction* entry = m_menu->addAction(NumberedEntry(i + 1, window->windowTitle()));
        // Only the active window has a mark; a checkable entry without one shows an empty box.
        const bool active = window == m_area->currentSubWindow();
        // Checkable comes first, since setChecked has no effect on an action that is not
        // checkable.
        entry->setCheckable(active);
        entry->setChecked(active);
        const QPointer<QMdiSubWindow> target = window;
        connect(entry, &QAction::triggered, this, [this, target] {
            if (target) {
                Activate(target);
            }
        });
        m_entries.append(entry);
    }
    // Nine windows fit without this entry; with eleven, the menu lists 1 to 9 and the dialog
    // offers all eleven.
    if (windows.size() > kListedWindows) {
        QAction* more =
            m_menu->addAction(QCoreApplication::translate("CWindowListMenu", "&More Windows..."));
        connect(more, &QAction::triggered, this, [this] { ChooseFromAll(); });
        m_entries.append(more);
    }
}

void CWindowListMenu::ChooseFromAll()
{
    // The windows are read again here, so the dialog shows those present when it opens, not when
    // the menu was built.
    QMdiSubWindow* chosen =
        AskForWindow(m_area->window(), m_area->subWindowList(QMdiArea::CreationOrder),
                     m_area->currentSubWindow());
    if (chosen) {
        Activate(chosen);
    }
}
