#include "StatusPane.h"

#include <QSize>
#include <QString>

#include <algorithm>

CStatusPane::CStatusPane(const QString& objectName, const QString& purpose, const QString& widest,
                         QWidget* parent)
    : QLabel(parent)
{
    setObjectName(objectName);
    setAccessibleName(purpose);
    // A label aligns its text by the text's own direction; a pane's starts at the window's start,
    // the right one when right to left.
    setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter |
                 (isRightToLeft() ? Qt::AlignRight : Qt::AlignLeft));
    if (widest.isEmpty()) {
        return;
    }
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    const QSize blank = sizeHint();
    setText(widest);
    const QSize full = sizeHint();
    clear();
    setMinimumSize(full.width() + 8, std::max(blank.height(), full.height()));
}

void CStatusPane::SetText(const QString& text)
{
    setText(text);
    // Told to assistive technology as a change of the description.
    setAccessibleDescription(text);
}
