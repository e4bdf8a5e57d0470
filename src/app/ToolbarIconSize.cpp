#include "ToolbarIconSize.h"

#include "Artwork.h"

#include <QEvent>
#include <QToolBar>

CToolbarIconSize::CToolbarIconSize(QToolBar& bar) : QObject(&bar), m_bar(bar)
{
    Update();
    m_bar.installEventFilter(this);
}

bool CToolbarIconSize::eventFilter(QObject* watched, QEvent* event)
{
    // A floating toolbar is a window of its own, on a screen of its own.
    if (watched == &m_bar &&
        (event->type() == QEvent::Show || event->type() == QEvent::ScreenChangeInternal)) {
        Update();
    }
    return QObject::eventFilter(watched, event);
}

void CToolbarIconSize::Update()
{
    const QSize size = ToolbarIconSize(m_bar.devicePixelRatioF());
    if (m_bar.iconSize() != size) {
        m_bar.setIconSize(size);
    }
}
