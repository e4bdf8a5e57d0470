#include "ChildFrame.h"

#include "Artwork.h"
#include "ui/VellumView.h"

#include <QMdiArea>

CChildFrame::CChildFrame(CVellumView* view) : m_view(view)
{
    setWidget(view);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(DocumentIcon());
}

void CChildFrame::ActivateFrame()
{
    showMaximized();
    if (QMdiArea* area = mdiArea()) {
        area->setActiveSubWindow(this);
    }
    m_view->setFocus();
}
