#pragma once

#include <QMdiSubWindow>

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
    // appears, when New Window adds it, and when opening its file again brings it forward.
    void ActivateFrame();

private:
    CVellumView* m_view;
};
