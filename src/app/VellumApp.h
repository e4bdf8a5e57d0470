#pragma once

#include "ui/FileWatcher.h"
#include "util/Profile.h"
#include "util/RecentFileList.h"
#include "util/WorkerPool.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

class CChildFrame;
class CMainFrame;
class CVellumDoc;

// The application: its documents, each shown in one or more document windows, the main window,
// and the recent-file list kept in the user's settings, which are saved whenever the list changes
// and whose problems show on the status bar.
class CVellumApp : public QObject
{
    Q_OBJECT

public:
    CVellumApp();
    ~CVellumApp() override;

    // The start-up: the main window, then one empty document when no file is named, or each named
    // file in its own window. False when files were named and none of them could be opened;
    // std::bad_alloc when there is not enough memory for the main window to go on.
    bool InitInstance(const std::vector<std::string>& files);

    CMainFrame* GetMainFrame() const { return m_mainFrame.get(); }
    const std::vector<std::unique_ptr<CVellumDoc>>& GetDocuments() const { return m_documents; }
    const CRecentFileList& GetRecentFiles() const { return m_recentFiles; }
    // The threads every window renders and exports on.
    CWorkerPool& GetWorkerPool() { return m_workerPool; }

    // New, Open, opening a file and New Window each either make their window or end with a box
    // saying there is not enough memory, leaving the program as it was, when memory runs out or
    // the window would leave too little to go on with.
    void OnFileNew();
    void OnFileOpen();
    // Opens the file in a new window, or brings forward the window that shows it already; null
    // when it cannot be opened (the error box has been shown).
    CVellumDoc* OpenDocumentFile(const std::string& path);
    void OnWindowNew();
    void OnAppAbout();

    // Writes the recent-file list back to the settings.
    void SaveStdProfileSettings();

private:
    // Reads the settings, and tells of a problem with them once the window shows.
    void LoadStdProfileSettings();
    // Shows the line about the settings, or keeps it until the window shows.
    void ShowProfileNotice(const CText& notice);
    // Enters an opened file in the recent-file list, or takes out one that could not be opened.
    void NoteRecentFile(const std::string& path, bool opened);
    // Keeps the document and gives it its first window; null, the document gone, when the window
    // could not be made.
    CVellumDoc* Adopt(std::unique_ptr<CVellumDoc> document);
    void Forget(CVellumDoc* document);
    // A new window on the document, made active; false, with nothing of it left, when memory ran
    // out on the way or it left too little to go on with.
    bool CreateFrame(CVellumDoc* document);
    void OnViewGone(CVellumDoc* document);
    void UpdateFrameTitles(CVellumDoc* document);

    CWorkerPool m_workerPool;   // every window renders on it; outlives them
    CFileWatcher m_fileWatcher; // every document follows its file through it; outlives them
    std::unique_ptr<CMainFrame> m_mainFrame;
    std::vector<std::unique_ptr<CVellumDoc>> m_documents;
    CRecentFileList m_recentFiles;
    CProfile m_profile;
    CText m_profileNotice; // to show once the main window is
    int m_untitledCount = 0;
};
