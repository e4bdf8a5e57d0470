#include "ZoomPane.h"

#include "StatusPane.h"

#include <QMouseEvent>

CZoomPane::CZoomPane(QWidget* parent) : QLabel(parent)
{
    setObjectName("zoom");
    setToolTip(tr("Double-click to type a scale"));
    // Sized for the longest mode at the largest scale, so the bar does not jump.
    SizeStatusPane(*this, "Diamond+# (Big) 3200 %");
}

void CZoomPane::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        emit doubleClicked();
        event->accept();
    }
}
