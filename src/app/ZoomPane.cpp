#include "ZoomPane.h"

#include <QMouseEvent>

// Sized for the longest mode at the largest scale, so the bar does not jump.
CZoomPane::CZoomPane(QWidget* parent)
    : CStatusPane("zoom", tr("Mode and scale"), "Diamond+# (Big) 3200 %", parent)
{
    setToolTip(tr("Double-click to type a scale"));
}

void CZoomPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
        event->accept();
    }
}
