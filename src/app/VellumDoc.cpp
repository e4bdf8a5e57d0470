#include "VellumDoc.h"

#include "platform/MessageBox.h"

#include <new>

bool CVellumDoc::OnOpenDocument(const std::string& path)
{
    if (!CDocument::OnOpenDocument(path)) {
        return false;
    }
    try {
        m_grid.Load(path); // what it holds afterwards is what the views show
    } catch (const std::bad_alloc&) {
        m_grid.Clear(); // too little memory to read it: "No map loaded"
    }
    return true;
}

bool CVellumDoc::OnSaveDocument(const std::string&)
{
    AfxMessageBox("Save NYI");
    return false;
}
