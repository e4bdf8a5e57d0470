#include "ChildFrame.h"

#include "Artwork.h"
#include "ui/MapWnd.h"
#include "ui/VellumView.h"

#include <QMdiArea>
#include <QMenu>
#include <QStyle>

#include <algorithm>

CChildFrame::CChildFrame(CVellumView* view) : m_view(view)
{
    setWidget(view);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowIcon(DocumentIcon());
    // Activating the window, by any means, gives the keyboard to its map, so keys scroll at once.
    view->setFocusProxy(view->GetMapWnd());
    // Assistive technology names the map by its window.
    view->GetMapWnd()->setAccessibleName(windowTitle());
    connect(this, &QWidget::windowTitleChanged, view->GetMapWnd(), &QWidget::setAccessibleName);
    // The system menu's Close answers Ctrl+F4 and Ctrl+W in every document window at once, which
    // leaves both keys ambiguous as soon as two windows are open; the main window handles Ctrl+F4.
    for (QAction* action : systemMenu()->actions()) {
        if (!action->shortcuts().isEmpty()) {
            action->setShortcuts({});
            action->setText(action->text() + "\tCtrl+F4");
        }
    }
}

QRect CChildFrame::CascadePlace(const QSize& client, int captionHeight, int step)
{
    const QSize size(std::max(1, client.width() * 3 / 4), std::max(1, client.height() * 3 / 4));
    const int stagger = std::max(1, captionHeight);
    const int room = std::min(client.width() - size.width(), client.height() - size.height());
    const int steps = std::max(0, room) / stagger + 1;
    const int offset = (std::max(0, step) % steps) * stagger;
    return QRect(QPoint(offset, offset), size);
}

int CChildFrame::CaptionHeight() const
{
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
}

void CChildFrame::ActivateFrame()
{
    QMdiArea* area = mdiArea();
    if (!m_placed && area) {
        // Each new window takes the next step after the windows already there.
        const int others = static_cast<int>(area->subWindowList().size()) - 1;
        // Before the main window is first shown its area is laid out, but not yet the viewport.
        setGeometry(CascadePlace(area->maximumViewportSize(), CaptionHeight(), others));
        m_placed = true;
    }
    showMaximized();
    if (area) {
        area->setActiveSubWindow(this);
    }
    m_view->setFocus();
}
