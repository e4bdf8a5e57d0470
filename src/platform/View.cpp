/*
 * Keeps a view listed in its document from construction to destruction; the document must not be
 * null.
 */
#include "View.h"

#include "Document.h"

CView::CView(CDocument* document, QWidget* parent) : QWidget(parent), m_document(document)
{
    m_document->AddView(this);
}

CView::~CView()
{
    m_document->RemoveView(this);
}
