#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

class CChildFrame;
class CDocument;
class QMdiArea;
class QMdiSubWindow;
class QStatusBar;

// Messages about a document, or about one of its windows, on the status bar while that window is
// the active one: a message goes when another window becomes active or the last one closes, and
// one told while another window is active waits until the window is.
class CWindowMessages : public QObject
{
public:
    CWindowMessages(QMdiArea* area, QStatusBar* bar);

    void ShowDocumentMessage(const CDocument* document, const QString& text);
    void ShowWindowMessage(CChildFrame* frame, const QString& text);

private:
    void OnActivated(QMdiSubWindow* window);

    QMdiArea* m_area;
    QStatusBar* m_bar;
    // The last message shown about a window.
    QPointer<QMdiSubWindow> m_window;
    QString m_text;
};
