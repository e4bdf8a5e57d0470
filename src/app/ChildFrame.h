#pragma once

#include <QMdiSubWindow>
#include <QString>

#include <utility>
#include <vector>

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
    // first time it also takes the next step of a cascade after the windows already there: its
    // normal place when it is restored, worked out from the client area it has then, until the
    // window is moved or sized.
    void ActivateFrame();

    // The normal place of the document window at the given step of a cascade: three quarters of
    // the client area's width and height, moved right and down by one caption height per step,
    // and back to the top left corner once the next step would leave the area.
    static QRect CascadePlace(const QSize& client, int captionHeight, int step);
    // The places of count windows cascaded by the Window menu, back to front: the steps above
    // while they fit; past that, columns of such steps side by side, each window narrowed so that
    // the columns share the width and no window covers a caption of the column before.
    static std::vector<QRect> CascadePlaces(const QSize& client, int captionHeight, int count);
    // The height of a document window's caption.
    int CaptionHeight() const;

    // A message about the window that came while another one was active, kept for when it is.
    void SetWaitingMessage(const QString& text) { m_waitingMessage = text; }
    QString TakeWaitingMessage() { return std::exchange(m_waitingMessage, QString()); }

protected:
    // The normal place it was given follows the client area, until the window is moved or sized.
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool KeepsGivenPlace() const;
    void GiveNormalPlace();

    CVellumView* m_view;
    int m_step = -1;    // in the cascade of new windows; -1 before the first activation
    QRect m_givenPlace; // the normal place it was last given, unless moved or sized since
    QString m_waitingMessage;
};
