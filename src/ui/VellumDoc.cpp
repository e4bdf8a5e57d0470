#include "VellumDoc.h"

#include "platform/MessageBox.h"

bool CVellumDoc::OnOpenDocument(const std::string& path)
{
    if (!CDocument::OnOpenDocument(path)) {
        return false;
    }
    m_grid.Load(path); // what it holds afterwards is what the views show
    return true;
}

bool CVellumDoc::OnSaveDocument(const std::string&)
{
    AfxMessageBox("Save NYI");
    return false;
}
