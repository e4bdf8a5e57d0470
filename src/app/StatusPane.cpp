#include "StatusPane.h"

#include <QLabel>
#include <QSize>
#include <QString>

#include <algorithm>

void SizeStatusPane(QLabel& pane, const QString& widest)
{
    pane.setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const QString text = pane.text();
    pane.clear();
    const QSize blank = pane.sizeHint();
    pane.setText(widest);
    const QSize full = pane.sizeHint();
    pane.setText(text);
    pane.setMinimumSize(full.width() + 8, std::max(blank.height(), full.height()));
}

QLabel* NewStatusPane(const QString& name, const QString& widest)
{
    auto pane = new QLabel;
    pane->setObjectName(name);
    SizeStatusPane(*pane, widest);
    return pane;
}
