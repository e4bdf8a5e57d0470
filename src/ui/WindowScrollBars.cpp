#include "WindowScrollBars.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

#include <algorithm>

CWindowScrollBars::CWindowScrollBars(QAbstractScrollArea& area,
                                     std::function<void(int, int)> clientSized,
                                     std::function<void()> scrolled)
    : m_area(area), m_clientSized(std::move(clientSized)),
      m_scrolled(std::move(scrolled)), m_horizontal{{}, area.horizontalScrollBar(), Qt::Horizontal},
      m_vertical{{}, area.verticalScrollBar(), Qt::Vertical}
{
    m_area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Route(m_horizontal);
    Route(m_vertical);
}

void CWindowScrollBars::Route(Bar& bar)
{
    QScrollBar* widget = bar.widget;
    const Qt::Orientation orientation = bar.orientation;
    QObject::connect(widget, &QAbstractSlider::actionTriggered, &m_area,
                     [this, widget, orientation](int action) {
                         switch (action) {
                         case QAbstractSlider::SliderSingleStepSub:
                             return OnScroll(orientation, SB_LINEUP, 0);
                         case QAbstractSlider::SliderSingleStepAdd:
                             return OnScroll(orientation, SB_LINEDOWN, 0);
                         case QAbstractSlider::SliderPageStepSub:
                             return OnScroll(orientation, SB_PAGEUP, 0);
                         case QAbstractSlider::SliderPageStepAdd:
                             return OnScroll(orientation, SB_PAGEDOWN, 0);
                         case QAbstractSlider::SliderToMinimum:
                             return OnScroll(orientation, SB_TOP, 0);
                         case QAbstractSlider::SliderToMaximum:
                             return OnScroll(orientation, SB_BOTTOM, 0);
                         case QAbstractSlider::SliderMove:
                             return OnScroll(orientation, SB_THUMBTRACK, widget->sliderPosition());
                         }
                     });
    QObject::connect(widget, &QAbstractSlider::sliderReleased, &m_area,
                     [this, orientation] { OnScroll(orientation, SB_THUMBPOSITION, 0); });
    // Whatever else moves the bar (its context menu's "Scroll here", say) is a thumb dropped at
    // the new value.
    QObject::connect(widget, &QAbstractSlider::valueChanged, &m_area,
                     [this, orientation](int value) {
                         if (value != GetModel(orientation).GetPos()) {
                             OnScroll(orientation, SB_THUMBTRACK, value);
                             OnScroll(orientation, SB_THUMBPOSITION, 0);
                         }
                     });
}

const CScrollBarModel& CWindowScrollBars::GetModel(Qt::Orientation orientation) const
{
    return orientation == Qt::Horizontal ? m_horizontal.model : m_vertical.model;
}

CWindowScrollBars::Bar& CWindowScrollBars::BarOf(Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? m_horizontal : m_vertical;
}

void CWindowScrollBars::SetRanges(int width, int height)
{
    // One value at a time, as the window sets them: each can show or hide its bar.
    m_horizontal.model.SetRange(0, width);
    Show(m_horizontal);
    m_vertical.model.SetRange(0, height);
    Show(m_vertical);
    m_horizontal.model.SetPos(0);
    Show(m_horizontal);
    m_vertical.model.SetPos(0);
    Show(m_vertical);
}

void CWindowScrollBars::OnSize(int cx, int cy)
{
    // Showing or hiding a bar reports the new client size at once, in a nested call that then
    // does all the work with the right size.
    const int generation = ++m_sizeGeneration;
    m_horizontal.model.SetPage(cx);
    Show(m_horizontal);
    if (generation != m_sizeGeneration) {
        return;
    }
    m_vertical.model.SetPage(cy);
    Show(m_vertical);
    if (generation != m_sizeGeneration) {
        return;
    }
    m_clientSized(cx, cy);
    // While the area is not yet shown, a bar that appears or goes resizes the client area
    // without a notification: catch up with the size it has now. Two rounds settle both bars.
    const QSize client = m_area.viewport()->size();
    if (client != QSize(cx, cy) && m_catchUpDepth < 2) {
        ++m_catchUpDepth;
        OnSize(client.width(), client.height());
        --m_catchUpDepth;
    }
}

void CWindowScrollBars::OnScroll(Qt::Orientation orientation, int code, int trackPosition)
{
    Bar& bar = BarOf(orientation);
    const CScrollBarModel& model = bar.model;
    const long long position = model.GetPos();
    long long next = position;
    switch (code) {
    case SB_LINEUP:
        next = position - 1;
        break;
    case SB_LINEDOWN:
        next = position + 1;
        break;
    case SB_PAGEUP:
        next = position - model.GetPage();
        break;
    case SB_PAGEDOWN:
        next = position + model.GetPage();
        break;
    case SB_THUMBTRACK:
        next = trackPosition;
        break;
    case SB_TOP:
        next = model.GetMin();
        break;
    case SB_BOTTOM:
        next = model.GetMax();
        break;
    default: // SB_THUMBPOSITION, SB_ENDSCROLL: the position stays, the window repaints
        break;
    }
    ScrollTo(bar, next);
}

void CWindowScrollBars::ScrollBy(Qt::Orientation orientation, long long pixels)
{
    Bar& bar = BarOf(orientation);
    ScrollTo(bar, bar.model.GetPos() + pixels);
}

void CWindowScrollBars::ScrollTo(Bar& bar, long long position)
{
    position = std::clamp<long long>(position, bar.model.GetMin(), bar.model.GetMax());
    bar.model.SetPos(static_cast<int>(position)); // the bar itself keeps it below max - page + 1
    {
        const QSignalBlocker quiet(bar.widget);
        bar.widget->setSliderPosition(bar.model.GetPos());
    }
    m_scrolled();
}

void CWindowScrollBars::Show(const Bar& bar)
{
    const CScrollBarModel& model = bar.model;
    {
        const QSignalBlocker quiet(bar.widget);
        bar.widget->setRange(model.GetMin(), model.GetMaxPos());
        bar.widget->setPageStep(std::max(1, model.GetPage()));
        bar.widget->setSingleStep(1);
        bar.widget->setValue(model.GetPos());
    }
    const Qt::ScrollBarPolicy policy =
        model.IsVisible() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
    // A new policy resizes the client area: OnSize runs nested.
    if (bar.orientation == Qt::Horizontal) {
        if (m_area.horizontalScrollBarPolicy() != policy) {
            m_area.setHorizontalScrollBarPolicy(policy);
        }
    } else if (m_area.verticalScrollBarPolicy() != policy) {
        m_area.setVerticalScrollBarPolicy(policy);
    }
}
