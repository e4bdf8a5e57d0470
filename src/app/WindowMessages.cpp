/*
 * Sends text about a window to the status bar when that window is current, and otherwise leaves it
 * with the window's frame. A window's activation drives the rest: it first clears the text of the
 * window left behind, then takes what the new frame was holding and passes it back through
 * ShowWindowMessage, which also records it as the text now shown.
 */
#include "WindowMessages.h"

#include "ChildFrame.h"
#include "ui/VellumDoc.h"
#include "ui/VellumView.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

CWindowMessages::CWindowMessages(QMdiArea* area, QStatusBar* bar)
    : QObject(area), m_area(area), m_bar(bar)
{
    connect(area, &QMdiArea::subWindowActivated, this,
            [this](QMdiSubWindow* window) { OnActivated(window); });
}

void CWindowMessages::ShowDocumentMessage(const CDocument* document, const QString& text)
{
    for (QMdiSubWindow* window : m_area->subWindowList()) {
        auto frame = static_cast<CChildFrame*>(window);
        if (frame->GetView()->GetDocument() == document) {
            ShowWindowMessage(frame, text);
        }
    }
}

void CWindowMessages::ShowWindowMessage(CChildFrame* frame, const QString& text)
{
    if (!frame) {
        return;
    }
    if (frame != m_area->currentSubWindow()) {
        frame->SetWaitingMessage(text);
        return;
    }
    m_bar->showMessage(text);
    m_window = frame;
    m_text = text;
}

void CWindowMessages::OnActivated(QMdiSubWindow* window)
{
    // The area reports no window while a dialog has the focus, and the same one after it.
    const bool gone = window ? window != m_window : m_area->subWindowList().isEmpty();
    // The bar is cleared only while it still shows the recorded text, so a different message put
    // there since then stays.
    if (gone && !m_text.isEmpty() && m_bar->currentMessage() == m_text) {
        m_bar->clearMessage();
    }
    if (auto frame = qobject_cast<CChildFrame*>(window)) {
        // What it was told while another window was active.
        const QString waiting = frame->TakeWaitingMessage();
        if (!waiting.isEmpty()) {
            ShowWindowMessage(frame, waiting);
        }
    }
}
