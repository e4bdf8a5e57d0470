#include "FileDialog.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QScreen>
#include <QTreeView>

namespace {

// Room for a name of about sixty characters beside the other columns, and some thirty rows.
constexpr int kWidthInCharacters = 110;
constexpr int kHeightInLines = 30;

} // namespace

void FitFileDialog(QFileDialog& dialog)
{
    const QFontMetrics metrics(dialog.font());
    const QSize roomy(metrics.averageCharWidth() * kWidthInCharacters,
                      metrics.height() * kHeightInLines);
    const QWidget* place = dialog.parentWidget() ? dialog.parentWidget() : &dialog;
    dialog.resize(roomy.boundedTo(place->screen()->availableGeometry().size() * 9 / 10));
    // The detail view: every column after the name as wide as its widest entry.
    if (auto* list = dialog.findChild<QTreeView*>("treeView")) {
        QHeaderView* header = list->header();
        for (int column = 1; column < header->count(); ++column) {
            header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
        }
    }
}

QStringList MapFileFilters()
{
    return {QCoreApplication::translate("FileDialog", "Map Files (*.map)"),
            QCoreApplication::translate("FileDialog", "All Files (*)")};
}
