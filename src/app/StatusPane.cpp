#include "StatusPane.h"

#include <QLabel>
#include <QSize>
#include <QString>

#include <algorithm>

QLabel* NewStatusPane(const QString& name, const QString& widest)
{
    auto pane = new QLabel;
    pane->setObjectName(name);
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const QSize blank = pane->sizeHint();
    pane->setText(widest);
    const QSize full = pane->sizeHint();
    pane->clear();
    pane->setMinimumSize(full.width() + 8, std::max(blank.height(), full.height()));
    return pane;
}
