/*
 * Holds the file handling that documents share, leaving the format to subclasses through
 * OnOpenDocument and OnSaveDocument. OpenFile wraps the first, turning exceptions into message
 * boxes, and DoFileSave settles on a path before calling the second. Views are kept as plain
 * pointers that they add and remove themselves.
 */
#include "Document.h"

#include "FileDialog.h"
#include "MessageBox.h"
#include "View.h"
#include "io/File.h"
#include "util/PathSplit.h"

#include <QApplication>
#include <QFileDialog>

#include <algorithm>
#include <new>
#include <unistd.h>

namespace {

// The document template's default extension.
constexpr const char* kDefaultExtension = "map";

} // namespace

void CDocument::SetPathName(const std::string& path)
{
    m_pathName = path;
    // The title keeps the extension, since DoFileSave offers a different name only when there is
    // no path.
    m_title = GetPathPart(path, PATH_TITLE | PATH_DOT | PATH_EXT);
}

bool CDocument::OnNewDocument()
{
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnOpenDocument(const std::string& path)
{
    CFile file;
    CFileException error;
    if (!file.Open(path, CFile::modeRead, &error)) {
        AfxMessageBox(error.GetErrorText());
        return false;
    }
    // Goes through the virtual setter, so an override sees the change too.
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OpenFile(const std::string& path)
{
    try {
        if (!OnOpenDocument(path)) {
            return false;
        }
    } catch (const CFileException& error) {
        AfxMessageBox(error.GetErrorText());
        return false;
    } catch (const std::bad_alloc&) {
        AfxMessageBox(NoMemoryToOpen(path));
        return false;
    }
    // Reached only on success, so a failed open leaves the old path and title in place.
    SetPathName(path);
    return true;
}

CText CDocument::NoMemoryToOpen(const std::string& path)
{
    return CText(VELLUM_TEXT("CDocument", "There is not enough memory to open %1."),
                 {CText::Verbatim(path)});
}

bool CDocument::DoFileSave()
{
    std::string path = m_pathName;
    // The access check also fails for a file that no longer exists, so that case asks for a name
    // too.
    if (path.empty() || ::access(path.c_str(), W_OK) != 0) {
        QFileDialog dialog(QApplication::activeWindow(),
                           QCoreApplication::translate("CDocument", "Save As"));
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilters(MapFileFilters());
        dialog.setDefaultSuffix(kDefaultExtension);
        // A document without a file is offered its title as a file name of the template's kind.
        dialog.selectFile(QString::fromLocal8Bit(
            (path.empty() ? m_title + "." + kDefaultExtension : path).c_str()));
        FitFileDialog(dialog);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
            return false;
        }
        path = dialog.selectedFiles().first().toLocal8Bit().toStdString();
    }
    // The chosen path is only passed on: m_pathName is not changed here.
    return OnSaveDocument(path);
}

void CDocument::AddView(CView* view)
{
    m_views.push_back(view);
}

void CDocument::RemoveView(CView* view)
{
    // Removing a view that is not listed does nothing.
    m_views.erase(std::remove(m_views.begin(), m_views.end(), view), m_views.end());
}
