/*
 * Places and cycles through the subwindows of one QMdiArea, keeping no state but the pointer to
 * it, so that each call reads the current windows afresh. AddKeys turns key sequences into actions
 * that close the current window or call ActivateNext. Cascade and ActivateNext depend on the
 * area's stacking order, back to front, while ArrangeIcons goes by creation order, the default of
 * subWindowList.
 */
#include "WindowArrangement.h"

#include "ChildFrame.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

#include <functional>
#include <vector>

CWindowArrangement::CWindowArrangement(QMdiArea* area) : QObject(area), m_area(area)
{
}

void CWindowArrangement::AddKeys(QWidget* owner)
{
    // Shift+Tab can arrive from Qt as Backtab, so the previous-window entry lists both spellings.
    const struct
    {
        QList<QKeySequence> keys;
        std::function<void()> handler;
    } mdiKeys[] = {
        {{QKeySequence("Ctrl+F4")},
         [this] {
             if (QMdiSubWindow* active = m_area->currentSubWindow()) {
                 active->close();
             }
         }},
        {{QKeySequence("Ctrl+F6"), QKeySequence("Ctrl+Tab")}, [this] { ActivateNext(false); }},
        {{QKeySequence("Ctrl+Shift+F6"), QKeySequence("Ctrl+Shift+Tab"),
          QKeySequence("Ctrl+Shift+Backtab")},
         [this] { ActivateNext(true); }},
    };
    for (const auto& key : mdiKeys) {
        auto action = new QAction(owner);
        action->setShortcuts(key.keys);
        // The owner holds the actions, but this object is the connection's context: the handlers
        // capture it and stop being called once it is destroyed.
        connect(action, &QAction::triggered, this, key.handler);
        owner->addAction(action);
    }
}

void CWindowArrangement::Cascade()
{
    std::vector<CChildFrame*> frames;
    for (QMdiSubWindow* window : m_area->subWindowList(QMdiArea::StackingOrder)) {
        auto frame = qobject_cast<CChildFrame*>(window);
        if (frame && !frame->isHidden() && !frame->isMinimized()) {
            frames.push_back(frame);
        }
    }
    if (frames.empty()) {
        return;
    }
    const std::vector<QRect> places =
        CChildFrame::CascadePlaces(m_area->maximumViewportSize(), frames.front()->CaptionHeight(),
                                   static_cast<int>(frames.size()));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Restored first, so that the cascade place becomes the window's normal geometry.
        if (frames[i]->isMaximized()) {
            frames[i]->showNormal();
        }
        frames[i]->setGeometry(places[i]);
    }
}

void CWindowArrangement::Tile()
{
    m_area->tileSubWindows();
}

void CWindowArrangement::ArrangeIcons()
{
    // Rows from the bottom up, each from the left edge (the right one when right to left): an
    // icon past the far edge could not be reached.
    const QSize area = m_area->viewport()->size();
    int x = 0;
    int bottom = area.height();
    for (QMdiSubWindow* window : m_area->subWindowList()) {
        if (!window->isMinimized()) {
            continue;
        }
        // With an area 500 wide and icons 200 wide, two fit at 0 and 200; the third would end at
        // 600, so it starts the next row up. The test for x > 0 lets an icon wider than the area
        // stay in a row it begins, without leaving an empty row below.
        if (x > 0 && x + window->width() > area.width()) {
            x = 0;
            bottom -= window->height();
        }
        const QRect place(QPoint(x, bottom - window->height()), window->size());
        window->move(QStyle::visualRect(m_area->layoutDirection(), QRect(QPoint(0, 0), area), place)
                         .topLeft());
        x += window->width();
    }
}

void CWindowArrangement::ActivateNext(bool previous)
{
    QList<QMdiSubWindow*> stack; // back to front
    for (QMdiSubWindow* window : m_area->subWindowList(QMdiArea::StackingOrder)) {
        if (!window->isHidden()) {
            stack.append(window);
        }
    }
    QMdiSubWindow* active = m_area->currentSubWindow();
    // This is -1 when no window is current or the current one is hidden, and then nothing changes.
    const qsizetype at = stack.indexOf(active);
    if (stack.size() < 2 || at < 0) {
        return;
    }
    const qsizetype count = stack.size();
    // With A, B, C stacked back to front and C active, next is index (2 + 3 - 1) % 3 = 1, which is
    // B; from index 0 it wraps to the front. Previous takes A, or the front window when the active
    // one is itself at the back.
    QMdiSubWindow* target = !previous                 ? stack[(at + count - 1) % count]
                            : stack.front() != active ? stack.front()
                                                      : stack.back();
    m_area->setActiveSubWindow(target);
    // Lowering C after B is raised leaves C, A, B, so the next press reaches A. Without it the
    // order would be A, C, B, and the keys would only swap B and C.
    if (!previous) {
        active->lower();
    }
}
