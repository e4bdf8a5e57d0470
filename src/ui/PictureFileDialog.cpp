#include "PictureFileDialog.h"

#include "platform/FileDialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>

namespace {

// A name is taken when anything is there, a link to nothing included.
bool IsTaken(const QFileInfo& file)
{
    return file.exists() || file.isSymLink();
}

} // namespace

std::string AskPictureFile(QWidget* parent, const std::string& mapPath, const std::string& title)
{
    QFileDialog dialog(parent, QCoreApplication::translate("PictureFileDialog", "Export Picture"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({QCoreApplication::translate("PictureFileDialog", "PNG pictures (*.png)"),
                           QCoreApplication::translate("PictureFileDialog", "All files (*)")});
    // The dialog's own default suffix and question would go to every name without an extension,
    // a device's too: both are settled here, on the name as typed.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    if (mapPath.empty()) {
        dialog.selectFile(QString::fromLocal8Bit(title.c_str()) + ".png");
    } else {
        const QFileInfo map(QFile::decodeName(mapPath.c_str()));
        dialog.setDirectory(map.absolutePath());
        dialog.selectFile(map.completeBaseName() + ".png");
    }
    FitFileDialog(dialog);
    while (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        QString name = dialog.selectedFiles().first();
        if (QFileInfo(name).suffix().isEmpty() && !IsTaken(QFileInfo(name))) {
            name += ".png";
        }
        const QFileInfo file(name);
        if (!IsTaken(file) ||
            QMessageBox::warning(
                &dialog, dialog.windowTitle(),
                QCoreApplication::translate("PictureFileDialog",
                                            "%1 already exists.\nDo you want to replace it?")
                    .arg(file.fileName()),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes) {
            return QFile::encodeName(name).toStdString();
        }
        // No: back to the dialog, with the name to change.
        dialog.selectFile(name);
    }
    return std::string();
}
