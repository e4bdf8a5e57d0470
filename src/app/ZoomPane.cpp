#include "ZoomPane.h"

#include <QMouseEvent>

CZoomPane::CZoomPane(QWidget* parent) : QLabel(parent)
{
    setObjectName("zoom");
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setToolTip(tr("Double-click to type a scale"));
    // Wide enough for the longest mode at the largest scale, so the bar does not jump.
    setMinimumWidth(fontMetrics().horizontalAdvance("Diamond+# (Big) 3200 %") + 8);
}

void CZoomPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
        event->accept();
    }
}
