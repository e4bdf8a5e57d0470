#pragma once

#include "StatusPane.h"

// The status-bar pane that names the active window's mode and scale, "Square (Big) 200 %"; a
// double-click on it asks for a scale.
class CZoomPane : public CStatusPane
{
    Q_OBJECT

public:
    explicit CZoomPane(QWidget* parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};
