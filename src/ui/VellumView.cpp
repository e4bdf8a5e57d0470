#include "VellumView.h"

#include "InputDlg.h"
#include "MapWnd.h"
#include "io/FileException.h"
#include "map/MapGrid.h"
#include "map/MapSizeText.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Translated.h"
#include "render/ExportPicture.h"
#include "render/MapRenderer.h"
#include "render/ViewModes.h"
#include "ui/BusyCursor.h"
#include "ui/HelpDocuments.h"
#include "ui/PictureFileDialog.h"
#include "ui/VellumDoc.h"
#include "util/HexText.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPainter>
#include <QStyle>

#include <algorithm>
#include <new>
#include <vector>

namespace {

// The file dialog of Load Colors and Save Colors; empty when cancelled.
std::string AskColorFile(QWidget* parent, bool save)
{
    QFileDialog dialog(parent, save ? QCoreApplication::translate("CVellumView", "Save As")
                                    : QCoreApplication::translate("CVellumView", "Open"));
    dialog.setNameFilters({QCoreApplication::translate("CVellumView", "Color ini files (*.ini)"),
                           QCoreApplication::translate("CVellumView", "All files (*)")});
    if (save) {
        // Replacing an existing palette file is what Save Colors is for: no question asked.
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    FitFileDialog(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::string();
    }
    // The name's own bytes, which need not be text in any encoding.
    return QFile::encodeName(dialog.selectedFiles().first()).toStdString();
}

// Why there is no picture, said to the user of the window in a sentence; empty when there is one.
// The reasons are the command line's, which names a mode by its number and says it tersely.
CText WhyNoPictureToExport(const CMapRenderer& renderer, const std::string& title)
{
    if (WhyNoPicture(renderer, title).IsEmpty()) {
        return CText();
    }
    if (!renderer.GetGrid() || !renderer.GetGrid()->HasCells()) {
        return CText(
            VELLUM_TEXT("CVellumView", "%1 holds no map, so there is no picture to export."),
            {CText::Verbatim(title)});
    }
    // The menu's name of the mode, which no translation changes.
    return CText(VELLUM_TEXT("CVellumView",
                             "The view mode %1 draws no cells, so there is no picture to export."),
                 {CText::Verbatim(kViewModes[renderer.GetViewMode()].menuText)});
}

} // namespace

CVellumView::CVellumView(CVellumDoc* document, QWidget* parent)
    : CView(document, parent), m_mapWnd(new CMapWnd(this))
{
    m_mapWnd->setObjectName(QString::number(kMapWindowId));
    // The sunken edge of the map window.
    m_mapWnd->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_mapWnd->setLineWidth(2);
    m_mapWnd->setGeometry(0, kHeaderHeight, width(), std::max(0, height() - kHeaderHeight));
    // A map read again: the header's size and the map, in this window's mode, palette and place.
    connect(document, &CVellumDoc::gridChanged, this, [this] {
        update();
        m_mapWnd->RenderMapKeepingScroll();
    });
}

CVellumDoc* CVellumView::GetDocument() const
{
    return static_cast<CVellumDoc*>(CView::GetDocument());
}

void CVellumView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    m_mapWnd->AttachMap(&GetDocument()->GetGrid());
}

void CVellumView::resizeEvent(QResizeEvent* event)
{
    CView::resizeEvent(event);
    // A view lower than its header strip gives the map window no height at all.
    m_mapWnd->setGeometry(0, kHeaderHeight, width(), std::max(0, height() - kHeaderHeight));
    m_mapWnd->update();
}

void CVellumView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The header strip in the button-face colour; the map window paints itself.
    painter.fillRect(0, 0, width(), std::min(height(), kHeaderHeight),
                     palette().color(QPalette::Button));
    painter.setPen(palette().color(QPalette::ButtonText));
    const QString text = Translated(GetMapSizeText(GetDocument()->GetGrid()));
    // Three pixels in from the edge the text starts at, the right one when right to left.
    const QRect band(0, 0, width(), kHeaderHeight);
    const QRect room = QStyle::visualRect(layoutDirection(), band,
                                          QRect(3, 3, std::max(0, width() - 3), kHeaderHeight));
    painter.drawText(room, QStyle::visualAlignment(layoutDirection(), Qt::AlignLeft | Qt::AlignTop),
                     text);
}

void CVellumView::OnViewMode(int id)
{
    m_mapWnd->SetViewMode(id - kFirstViewModeCommand);
}

void CVellumView::OnSetColor()
{
    CInputDlg dialog;
    dialog.SetDialog(DialogText(tr("Set Color")), 0, 0, 2);
    dialog.SetField(0, DialogText(tr("Index (hex)")), "0");
    dialog.SetField(1, DialogText(tr("Color (hex)")), "");
    if (dialog.DoModal() != IDOK) {
        return;
    }
    const std::string index = dialog.GetFieldValue(0);
    if (index.empty()) {
        return;
    }
    const auto colour = static_cast<std::uint32_t>(HexToInt(dialog.GetFieldValue(1)));
    m_mapWnd->SetPaletteColor(static_cast<std::uint32_t>(HexToInt(index)), SwapRedBlue(colour),
                              true);
}

void CVellumView::OnLoadColors()
{
    RunColorFileCommand(false);
}

void CVellumView::OnSaveColors()
{
    RunColorFileCommand(true);
}

void CVellumView::RunColorFileCommand(bool save)
{
    const std::string path = AskColorFile(this, save);
    if (path.empty()) {
        return;
    }
    try {
        if (save) {
            m_mapWnd->SaveColors(path);
        } else {
            m_mapWnd->LoadColors(path);
        }
    } catch (const CFileException& error) {
        // A read or write error after the file opened: the palettes stay as they were, and a
        // palette file that was there is left whole.
        AfxMessageBox(error.GetErrorText());
    } catch (const std::bad_alloc&) {
        // Likewise when the memory runs out, for instance reading something that is no palette.
        const std::vector<CText> file{CText::Verbatim(path)};
        AfxMessageBox(
            save ? CText(VELLUM_TEXT(
                             "CVellumView",
                             "There is not enough memory to write %1; it was left as it was."),
                         file)
                 : CText(VELLUM_TEXT("CVellumView",
                                     "There is not enough memory to read %1; the colours stay as "
                                     "they were."),
                         file));
    }
}

void CVellumView::OnViewHelp()
{
    OpenHelpFile("Help.txt");
}

void CVellumView::OnViewMapFileFormat()
{
    OpenHelpFile("MapFileFormat.txt");
}

void CVellumView::OnExportPicture(CWorkerPool& pool)
{
    const CVellumDoc* document = GetDocument();
    const std::string mapName =
        document->GetPathName().empty() ? document->GetTitle() : document->GetPathName();
    const CMapRenderer& renderer = m_mapWnd->GetRenderer();
    // No name is asked for a picture that cannot be had.
    if (const CText why = WhyNoPictureToExport(renderer, document->GetTitle()); !why.IsEmpty()) {
        AfxMessageBox(why);
        return;
    }
    const std::string path = AskPictureFile(this, document->GetPathName(), document->GetTitle());
    if (path.empty()) {
        return;
    }
    CText failure;
    bool written;
    {
        const BusyCursor busy;
        written = ExportPicture(renderer, mapName, pool, path, failure);
    }
    if (!written) {
        AfxMessageBox(failure);
    }
}
