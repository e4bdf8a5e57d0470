#include "ChildFrame.h"

#include "Artwork.h"
#include "ui/MapWnd.h"
#include "ui/VellumView.h"

#include <QEvent>
#include <QKeySequence>
#include <QMdiArea>
#include <QMenu>
#include <QStyle>
#include <QWindowStateChangeEvent>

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
            action->setText(action->text() + '\t' +
                            QKeySequence("Ctrl+F4").toString(QKeySequence::NativeText));
        }
        // Stay on Top, the one item that can be checked, is no command of a document window, and
        // would show an empty box.
        if (action->isCheckable()) {
            systemMenu()->removeAction(action);
        }
    }
}

namespace {

QSize CascadeSize(const QSize& client)
{
    return QSize(std::max(1, client.width() * 3 / 4), std::max(1, client.height() * 3 / 4));
}

// How many steps of a cascade fit in the client area.
int CascadeSteps(const QSize& client, int stagger)
{
    const QSize size = CascadeSize(client);
    const int room = std::min(client.width() - size.width(), client.height() - size.height());
    return std::max(0, room) / stagger + 1;
}

constexpr Qt::WindowStates kNotNormal = Qt::WindowMaximized | Qt::WindowMinimized;

// The narrowest a window of a cascade of columns gets: its icon, a few letters of its title and
// its three buttons.
constexpr int kNarrowestInCaptions = 6;

} // namespace

QRect CChildFrame::CascadePlace(const QSize& client, int captionHeight, int step)
{
    const int stagger = std::max(1, captionHeight);
    const int offset = (std::max(0, step) % CascadeSteps(client, stagger)) * stagger;
    return QRect(QPoint(offset, offset), CascadeSize(client));
}

std::vector<QRect> CChildFrame::CascadePlaces(const QSize& client, int captionHeight, int count)
{
    const int stagger = std::max(1, captionHeight);
    const int steps = CascadeSteps(client, stagger);
    std::vector<QRect> places;
    if (count <= steps) {
        for (int step = 0; step < count; ++step) {
            places.push_back(CascadePlace(client, captionHeight, step));
        }
        return places;
    }
    // A column is as wide as its last window reaches; the columns share the width, as many as
    // there is room for, and windows beyond them start over in the first column.
    const int slant = (steps - 1) * stagger;
    const int narrowest = kNarrowestInCaptions * stagger;
    const int columns =
        std::max(1, std::min((count + steps - 1) / steps, client.width() / (slant + narrowest)));
    const int columnWidth = client.width() / columns;
    const QSize size(std::max(1, columnWidth - slant), CascadeSize(client).height());
    for (int i = 0; i < count; ++i) {
        const int column = i / steps % columns, row = i % steps;
        places.push_back(QRect(QPoint(column * columnWidth + row * stagger, row * stagger), size));
    }
    return places;
}

int CChildFrame::CaptionHeight() const
{
    return style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
}

void CChildFrame::ActivateFrame()
{
    QMdiArea* area = mdiArea();
    if (m_step < 0 && area) {
        // Each new window takes the next step after the windows already there.
        m_step = static_cast<int>(area->subWindowList().size()) - 1;
        area->viewport()->installEventFilter(this);
    }
    showMaximized();
    if (area) {
        area->setActiveSubWindow(this);
    }
    m_view->setFocus();
}

bool CChildFrame::KeepsGivenPlace() const
{
    return !m_givenPlace.isValid() || geometry() == m_givenPlace;
}

void CChildFrame::GiveNormalPlace()
{
    m_givenPlace = CascadePlace(mdiArea()->viewport()->size(), CaptionHeight(), m_step);
    setGeometry(m_givenPlace);
}

// Before the main window shows, the area is not laid out, and windows pass through the normal
// state on their way to maximized: the places come once it is shown.
void CChildFrame::changeEvent(QEvent* event)
{
    QMdiSubWindow::changeEvent(event);
    if (event->type() != QEvent::WindowStateChange || m_step < 0 || !mdiArea() ||
        !mdiArea()->isVisible()) {
        return;
    }
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() & kNotNormal) && !(windowState() & kNotNormal) && KeepsGivenPlace()) {
        GiveNormalPlace();
    }
}

bool CChildFrame::eventFilter(QObject* watched, QEvent* event)
{
    // A window in its normal state behind a maximized one, or restored and left alone.
    if (event->type() == QEvent::Resize && mdiArea() && watched == mdiArea()->viewport() &&
        mdiArea()->isVisible() && !(windowState() & kNotNormal) && KeepsGivenPlace()) {
        GiveNormalPlace();
    }
    return QMdiSubWindow::eventFilter(watched, event);
}
