#pragma once

#include <QMdiSubWindow>
#include <QString>

#include <utility>

class CVellumView;

// A document window: one view on one map document, inside the main window.
class CChildFrame : public QMdiSubWindow
{
    Q_OBJECT

public:
    // Takes the view as its widget.
    explicit CChildFrame(CVellumView* view);

    CVellumView* GetView() const { return m_view; }

    // Whatever show state was asked for, a document window shows maximized: when it first
    // appears, when New Window adds it, and when opening its file again brings it forward. The
    // first time it also gets the normal size and place that restoring it returns to.
    void ActivateFrame();

    // The normal place of the document window at the given step of a cascade: three quarters of
    // the client area's width and height, moved right and down by one caption height per step,
    // and back to the top left corner once the next step would leave the area.
    static QRect CascadePlace(const QSize& client, int captionHeight, int step);
    // The height of a document window's caption.
    int CaptionHeight() const;

    // A message about the window that came while another one was active, kept for when it is.
    void SetWaitingMessage(const QString& text) { m_waitingMessage = text; }
    QString TakeWaitingMessage() { return std::exchange(m_waitingMessage, QString()); }

private:
    CVellumView* m_view;
    bool m_placed = false;
    QString m_waitingMessage;
};
