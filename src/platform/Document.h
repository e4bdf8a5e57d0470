#pragma once

#include "text/Text.h"

#include <string>
#include <vector>

class CView;

// The document half of our document/view arrangement: a title, the path of its file, a modified
// flag and its views. The document outlives its views; whoever opened it destroys it when its
// last view has gone.
class CDocument
{
public:
    CDocument() = default;
    virtual ~CDocument() = default;
    CDocument(const CDocument&) = delete;
    CDocument& operator=(const CDocument&) = delete;

    const std::string& GetTitle() const { return m_title; }
    void SetTitle(const std::string& title) { m_title = title; }
    const std::string& GetPathName() const { return m_pathName; }
    // Also makes the file's name the title.
    void SetPathName(const std::string& path);

    virtual bool IsModified() { return m_modified; }
    virtual void SetModifiedFlag(bool modified = true) { m_modified = modified; }

    // A new, empty document.
    virtual bool OnNewDocument();
    // Checks that the file opens for reading before a subclass reads it: a file that does not
    // gets the file-error box naming it and false.
    virtual bool OnOpenDocument(const std::string& path);
    virtual bool OnSaveDocument(const std::string& path) = 0;

    // Opens the document through OnOpenDocument, reporting a read error of the file layer, or
    // memory running out, in the same box; false means the document must be discarded. Sets the
    // path on success.
    bool OpenFile(const std::string& path);
    // The box's text when there is not enough memory to open the file.
    static CText NoMemoryToOpen(const std::string& path);
    // The Save command: a document without a file, or whose file is read-only, first asks for a
    // name in the Save As dialog (cancelled: false).
    bool DoFileSave();

    void AddView(CView* view);
    void RemoveView(CView* view);
    const std::vector<CView*>& GetViews() const { return m_views; }

private:
    std::string m_title;
    std::string m_pathName;
    bool m_modified = false;
    std::vector<CView*> m_views;
};
