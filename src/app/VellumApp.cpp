#include "VellumApp.h"

#include "AboutDlg.h"
#include "Artwork.h"
#include "ChildFrame.h"
#include "MainFrame.h"
#include "MemoryRoom.h"
#include "ScreenFit.h"
#include "WindowLayout.h"
#include "platform/FileDialog.h"
#include "platform/MessageBox.h"
#include "platform/Translated.h"
#include "res/Resource.h"
#include "ui/MapWnd.h"
#include "ui/MapWndAccessible.h"
#include "ui/VellumDoc.h"
#include "ui/VellumView.h"

#include <QAccessible>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLayout>
#include <QMdiArea>
#include <QPointer>
#include <QStandardPaths>
#include <QStatusBar>

#include <algorithm>
#include <filesystem>
#include <new>
#include <system_error>
#include <utility>

namespace {

// Where Qt's settings of this name lived, so that the recent files of earlier versions stay.
std::string ProfilePath(const char* organization, const char* application)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QFile::encodeName(folder + "/" + organization + "/" + application + ".conf")
        .toStdString();
}

// Two names of one file are one document. Worked out on the name's bytes, which need not be
// UTF-8; a name that does not resolve (a file that is gone) is made absolute and tidied.
std::string Canonical(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path canonical = std::filesystem::canonical(path, error);
    if (!error) {
        return canonical.string();
    }
    return std::filesystem::absolute(path, error).lexically_normal().string();
}

} // namespace

CVellumApp::CVellumApp() : m_recentFiles(kRecentFileCount), m_profile(kRecentFileCount)
{
    // Qt keeps a factory once however often it is installed; having no state, it may outlive
    // this object.
    QAccessible::installFactory(CreateMapWndAccessible);
}

CVellumApp::~CVellumApp()
{
    // Windows first: each view unregisters from its document as it goes.
    m_mainFrame.reset();
    m_documents.clear();
}

bool CVellumApp::InitInstance(const std::vector<std::string>& files)
{
    LoadStdProfileSettings();
    // A main window that could not go on is not begun, or not kept.
    if (!HasMemoryRoom()) {
        throw std::bad_alloc();
    }
    // Every window of the program shows its icon, message boxes and file dialogs too.
    QApplication::setWindowIcon(ProgramIcon());
    // The desktop matches the windows to vellum.desktop by this name (Wayland's app id): the
    // windows run in the window program, whose file has a name of its own.
    QGuiApplication::setDesktopFileName(QStringLiteral("vellum"));
    m_mainFrame = std::make_unique<CMainFrame>(*this);
    // The default size where it fits, or the layout kept from the last run.
    KeepWithinScreen(m_mainFrame.get(), QSize(1000, 720));
    auto layout = new CWindowLayout(
        *m_mainFrame, [this](const std::string& geometry, const std::string& state) {
            ShowProfileNotice(m_profile.SetWindowLayout(geometry, state));
        });
    layout->Restore(m_profile.GetWindowGeometry(), m_profile.GetWindowState());
    // Laid out before the maps open, so that each window starts at the size it will show at.
    m_mainFrame->layout()->activate();
    if (!HasMemoryRoom()) {
        throw std::bad_alloc();
    }
    if (files.empty()) {
        OnFileNew();
    } else {
        bool anyOpened = false;
        for (const std::string& file : files) {
            anyOpened = OpenDocumentFile(file) != nullptr || anyOpened;
        }
        if (!anyOpened) {
            return false;
        }
    }
    m_mainFrame->show();
    ShowProfileNotice(std::exchange(m_profileNotice, CText()));
    return true;
}

void CVellumApp::LoadStdProfileSettings()
{
    ShowProfileNotice(m_profile.Load(ProfilePath(kProfileOrganization, kProfileApplication),
                                     ProfilePath(kOldProfileOrganization, kOldProfileApplication)));
    m_recentFiles.SetFiles(m_profile.GetRecentFiles());
}

void CVellumApp::SaveStdProfileSettings()
{
    ShowProfileNotice(m_profile.SetRecentFiles(m_recentFiles.GetFiles()));
}

void CVellumApp::ShowProfileNotice(const CText& notice)
{
    if (notice.IsEmpty()) {
        return;
    }
    // A status bar not yet shown would show its own pane through the message, so start-up keeps
    // the message until the window is there.
    if (!m_mainFrame || !m_mainFrame->isVisible()) {
        m_profileNotice = notice;
        return;
    }
    m_mainFrame->statusBar()->showMessage(Translated(notice));
}

void CVellumApp::OnFileNew()
{
    try {
        if (HasMemoryRoom()) {
            auto document = std::make_unique<CVellumDoc>();
            document->SetTitle(kDocumentBaseName + std::to_string(m_untitledCount + 1));
            document->OnNewDocument();
            if (Adopt(std::move(document))) {
                ++m_untitledCount;
                return;
            }
        }
    } catch (const std::bad_alloc&) {
    }
    AfxMessageBox(tr("There is not enough memory to create a new document."));
}

void CVellumApp::OnFileOpen()
{
    QFileDialog dialog(m_mainFrame.get(), tr("Open"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(MapFileFilters());
    FitFileDialog(dialog);
    if (dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()) {
        OpenDocumentFile(dialog.selectedFiles().first().toLocal8Bit().toStdString());
    }
}

CVellumDoc* CVellumApp::OpenDocumentFile(const std::string& path)
{
    // The list holds full paths, so that an entry opens the same file from any working folder.
    const std::string fullPath = Canonical(path);
    for (const auto& document : m_documents) {
        if (!document->GetPathName().empty() && Canonical(document->GetPathName()) == fullPath &&
            !document->GetViews().empty()) {
            static_cast<CChildFrame*>(document->GetViews().front()->parentWidget())
                ->ActivateFrame();
            NoteRecentFile(fullPath, true);
            return document.get();
        }
    }
    CVellumDoc* opened = nullptr;
    try {
        if (HasMemoryRoom()) {
            auto document = std::make_unique<CVellumDoc>(&m_fileWatcher);
            if (!document->OpenFile(path)) {
                // A recent file that cannot be opened leaves the list, so the menu stops offering
                // it.
                NoteRecentFile(fullPath, false);
                return nullptr;
            }
            opened = Adopt(std::move(document));
        }
    } catch (const std::bad_alloc&) {
    }
    if (!opened) {
        // The file may well open once memory is back, so the list keeps it as it was.
        AfxMessageBox(CDocument::NoMemoryToOpen(path));
        return nullptr;
    }
    NoteRecentFile(fullPath, true);
    return opened;
}

void CVellumApp::NoteRecentFile(const std::string& path, bool opened)
{
    const std::vector<std::string> before = m_recentFiles.GetFiles();
    if (opened) {
        m_recentFiles.Add(path);
    } else {
        m_recentFiles.Remove(path);
    }
    // Saved at once: a program ended by a signal keeps its list.
    if (m_recentFiles.GetFiles() != before) {
        SaveStdProfileSettings();
    }
}

CVellumDoc* CVellumApp::Adopt(std::unique_ptr<CVellumDoc> document)
{
    // How a reload went shows in the status bar while the document's window is the active one.
    connect(document.get(), &CVellumDoc::reloaded, m_mainFrame.get(),
            [frame = m_mainFrame.get(), doc = document.get()](bool, const QString& message) {
                frame->ShowDocumentMessage(doc, message);
            });
    CVellumDoc* adopted = document.get();
    m_documents.push_back(std::move(document));
    if (CreateFrame(adopted)) {
        return adopted;
    }
    // Its window was not made, or has gone again, and with it the document if it had a view.
    Forget(adopted);
    return nullptr;
}

void CVellumApp::Forget(CVellumDoc* document)
{
    m_documents.erase(std::remove_if(m_documents.begin(), m_documents.end(),
                                     [document](const auto& d) { return d.get() == document; }),
                      m_documents.end());
}

void CVellumApp::OnWindowNew()
{
    CChildFrame* active = m_mainFrame->GetActiveFrame();
    if (!active) {
        return;
    }
    CVellumDoc* document = active->GetView()->GetDocument();
    if (!HasMemoryRoom() || !CreateFrame(document)) {
        AfxMessageBox(CText(
            VELLUM_TEXT("CVellumApp", "There is not enough memory to open another window for %1."),
            {CText::Verbatim(document->GetTitle())}));
    }
}

void CVellumApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}

bool CVellumApp::CreateFrame(CVellumDoc* document)
{
    // A new window shows maximized, which restores a maximized one before it.
    const QPointer<CChildFrame> before = m_mainFrame->GetActiveFrame();
    const bool beforeMaximized = before && before->isMaximized();
    std::unique_ptr<CChildFrame> frame;
    try {
        auto view = std::make_unique<CVellumView>(document);
        view->GetMapWnd()->SetWorkerPool(&m_workerPool);
        connect(view.get(), &QObject::destroyed, this, [this, document] { OnViewGone(document); });
        // The frame owns the view from here on.
        frame = std::make_unique<CChildFrame>(view.get());
        CVellumView* shown = view.release();
        UpdateFrameTitles(document);
        m_mainFrame->AddFrame(frame.get());
        // The map's own picture is had here, or told apart as missing by the map window.
        shown->OnInitialUpdate();
        m_mainFrame->UpdateFrame();
        if (HasMemoryRoom()) {
            frame.release();
            return true;
        }
    } catch (const std::bad_alloc&) {
    }
    // Undone: the window goes, with whatever it held, and the one before shows as it did.
    frame.reset();
    if (before) {
        if (beforeMaximized) {
            before->showMaximized();
        }
        m_mainFrame->GetMdiArea()->setActiveSubWindow(before);
    }
    m_mainFrame->UpdateFrame();
    return false;
}

void CVellumApp::OnViewGone(CVellumDoc* document)
{
    if (!document->GetViews().empty()) {
        UpdateFrameTitles(document);
        return;
    }
    // The document goes with its last window.
    Forget(document);
}

void CVellumApp::UpdateFrameTitles(CVellumDoc* document)
{
    // With several windows on one document each is numbered: Vellum1:1, Vellum1:2.
    const auto& views = document->GetViews();
    for (std::size_t i = 0; i < views.size(); ++i) {
        QString title = QString::fromLocal8Bit(document->GetTitle().c_str());
        if (views.size() > 1) {
            title += QString(":%1").arg(i + 1);
        }
        if (QWidget* frame = views[i]->parentWidget()) {
            frame->setWindowTitle(title);
        } else {
            views[i]->setWindowTitle(title);
        }
    }
}
