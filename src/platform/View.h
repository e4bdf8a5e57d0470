#pragma once

#include <QWidget>

class CDocument;

// The view half of our document/view arrangement: a widget showing one document, registered with
// it for its whole life.
class CView : public QWidget
{
public:
    CDocument* GetDocument() const { return m_document; }

    // Called once, after the view is placed in its frame and before it is first shown.
    virtual void OnInitialUpdate() { update(); }

protected:
    CView(CDocument* document, QWidget* parent);
    ~CView() override;

private:
    CDocument* m_document;
};
