/*
 * Runs the two bars of a scroll area from a pair of models that hold the real range, page and
 * position; the Qt widgets only mirror them. A user's action enters through the connections Route
 * makes, becomes a scroll code in OnScroll and ends in ScrollTo, which moves the model, then the
 * widget, then calls the scrolled callback. New ranges and sizes go through Room and Settle, which
 * choose the bars to show, before the client size is reported. Mirror and ScrollTo block the
 * widget's signals, so that their own moves do not come back as scrolling by the user.
 */
#include "WindowScrollBars.h"

#include <QAbstractScrollArea>
#include <QScopedValueRollback>
#include <QScrollBar>

#include <algorithm>

CWindowScrollBars::CWindowScrollBars(QAbstractScrollArea& area,
                                     std::function<void(int, int)> clientSized,
                                     std::function<void()> scrolled,
                                     std::function<int(int)> toUnits)
    : m_area(area), m_clientSized(std::move(clientSized)), m_scrolled(std::move(scrolled)),
      m_toUnits(toUnits ? std::move(toUnits) : [](int pixels) { return pixels; }),
      m_horizontal{{}, area.horizontalScrollBar(), Qt::Horizontal},
      m_vertical{{}, area.verticalScrollBar(), Qt::Vertical}
{
    // Qt must not show or hide bars by itself: IsShown reads the policy as the record of which bar
    // shows, and Settle switches it between on and off.
    m_area.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Route(m_horizontal);
    Route(m_vertical);
}

void CWindowScrollBars::Route(Bar& bar)
{
    QScrollBar* widget = bar.widget;
    const Qt::Orientation orientation = bar.orientation;
    // Qt emits this once the slider position has moved but before the value follows. The position
    // ScrollTo sets during the call therefore replaces Qt's own step and becomes the value.
    QObject::connect(widget, &QAbstractSlider::actionTriggered, &m_area,
                     [this, widget, orientation](int action) {
                         switch (action) {
                         case QAbstractSlider::SliderSingleStepSub:
                             return OnScroll(orientation, ScrollCode::LineUp, 0);
                         case QAbstractSlider::SliderSingleStepAdd:
                             return OnScroll(orientation, ScrollCode::LineDown, 0);
                         case QAbstractSlider::SliderPageStepSub:
                             return OnScroll(orientation, ScrollCode::PageUp, 0);
                         case QAbstractSlider::SliderPageStepAdd:
                             return OnScroll(orientation, ScrollCode::PageDown, 0);
                         case QAbstractSlider::SliderToMinimum:
                             return OnScroll(orientation, ScrollCode::Top, 0);
                         case QAbstractSlider::SliderToMaximum:
                             return OnScroll(orientation, ScrollCode::Bottom, 0);
                         case QAbstractSlider::SliderMove:
                             return OnScroll(orientation, ScrollCode::ThumbTrack,
                                             widget->sliderPosition());
                         }
                     });
    QObject::connect(widget, &QAbstractSlider::sliderReleased, &m_area,
                     [this, orientation] { OnScroll(orientation, ScrollCode::ThumbPosition, 0); });
    // Whatever else moves the bar (its context menu's "Scroll here", say) is a thumb dropped at
    // the new value.
    QObject::connect(widget, &QAbstractSlider::valueChanged, &m_area,
                     [this, orientation](int value) {
                         // After an ordinary action the model is already at this value, so the
                         // signal that follows it does not scroll a second time.
                         if (value != GetModel(orientation).GetPos()) {
                             OnScroll(orientation, ScrollCode::ThumbTrack, value);
                             OnScroll(orientation, ScrollCode::ThumbPosition, 0);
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

// Both positions go back to 0. The client size is reported only if settling changed a page,
// whereas OnSize reports it every time.
void CWindowScrollBars::SetRanges(int width, int height)
{
    m_horizontal.model.SetRange(0, width);
    m_horizontal.model.SetPos(0);
    m_vertical.model.SetRange(0, height);
    m_vertical.model.SetPos(0);
    // The pages stay those of the last size notification, unless a bar that comes or goes
    // changes the client area.
    if (Settle(Room(m_horizontal.model.GetPage(), m_vertical.model.GetPage()),
               ScrollBarChange::NewRanges)) {
        m_clientSized(m_horizontal.model.GetPage(), m_vertical.model.GetPage());
    }
}

void CWindowScrollBars::OnSize(int cx, int cy)
{
    // Showing or hiding a bar lays the area out again, which notifies sizes on the way to the one
    // settled on; that one is reported once the bars show it.
    if (m_settling) {
        return;
    }
    Settle(Room(cx, cy), ScrollBarChange::Resize);
    m_clientSized(m_horizontal.model.GetPage(), m_vertical.model.GetPage());
}

// The arguments count only while the area is hidden; once it is visible the room is measured from
// the area itself.
ScrollBarRoom CWindowScrollBars::Room(int cx, int cy) const
{
    // A hidden area is laid out only as it shows: until then a bar takes no room.
    if (!m_area.isVisible()) {
        return {cx, cy, 0, 0};
    }
    // Shown, the area gives an always-on bar its size hint across. Its own measure holds even
    // where a client area squeezed below a bar's width no longer tells how much room there is.
    const int barWidth = m_vertical.widget->sizeHint().width();
    const int barHeight = m_horizontal.widget->sizeHint().height();
    // maximumViewportSize() already leaves out a bar whose policy is always on, so that bar's
    // thickness is added back to get the room without bars.
    const QSize outer = m_area.maximumViewportSize() + QSize(IsShown(m_vertical) ? barWidth : 0,
                                                             IsShown(m_horizontal) ? barHeight : 0);
    // The client area without a bar, less the client area with it: what the bar takes.
    const int width = m_toUnits(outer.width()), height = m_toUnits(outer.height());
    // Subtracting converted sizes keeps the rounding right. If m_toUnits halves and drops the
    // fraction, 100 pixels and a bar of 15 give 50 - 42 = 8; converting 15 alone would give 7, one
    // unit short.
    return {width, height, width - m_toUnits(outer.width() - barWidth),
            height - m_toUnits(outer.height() - barHeight)};
}

bool CWindowScrollBars::Settle(const ScrollBarRoom& room, ScrollBarChange change)
{
    const SettledScrollBars settled =
        SettleScrollBars(m_horizontal.model, m_vertical.model,
                         {IsShown(m_horizontal), IsShown(m_vertical)}, room, change);
    // Compared before the models are overwritten, as their old pages are the only record of the
    // previous client size.
    const bool resized = settled.clientWidth != m_horizontal.model.GetPage() ||
                         settled.clientHeight != m_vertical.model.GetPage();
    m_horizontal.model = settled.horizontal;
    m_vertical.model = settled.vertical;
    // Changing a policy below can call OnSize in the middle of the loop; the flag makes that call
    // return at once.
    const QScopedValueRollback settling(m_settling, true);
    for (const Bar* bar : {&m_horizontal, &m_vertical}) {
        // The widget gets its new range and position before it is shown.
        Mirror(*bar);
        if (bar->model.IsVisible() == IsShown(*bar)) {
            continue;
        }
        const Qt::ScrollBarPolicy policy =
            bar->model.IsVisible() ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff;
        if (bar->orientation == Qt::Horizontal) {
            m_area.setHorizontalScrollBarPolicy(policy);
        } else {
            m_area.setVerticalScrollBarPolicy(policy);
        }
    }
    return resized;
}

bool CWindowScrollBars::IsShown(const Bar& bar) const
{
    const Qt::ScrollBarPolicy policy = bar.orientation == Qt::Horizontal
                                           ? m_area.horizontalScrollBarPolicy()
                                           : m_area.verticalScrollBarPolicy();
    return policy == Qt::ScrollBarAlwaysOn;
}

void CWindowScrollBars::Mirror(const Bar& bar)
{
    const CScrollBarModel& model = bar.model;
    // setRange() may cut the old value to the new range and emit it. Unblocked, that value would
    // pass for a drag and overwrite the model's position.
    const QSignalBlocker quiet(bar.widget);
    // Qt's maximum is the last position, not the end of the content: a range of 0 to 100 with page
    // 30 gives 71.
    bar.widget->setRange(model.GetMin(), model.GetMaxPos());
    bar.widget->setPageStep(std::max(1, model.GetPage()));
    bar.widget->setSingleStep(1);
    bar.widget->setValue(model.GetPos());
}

// Works out the target in 64 bits, so that a step or page past either end cannot overflow;
// ScrollTo cuts it to the range. Only ThumbTrack reads trackPosition.
void CWindowScrollBars::OnScroll(Qt::Orientation orientation, ScrollCode code, int trackPosition)
{
    Bar& bar = BarOf(orientation);
    const CScrollBarModel& model = bar.model;
    const long long position = model.GetPos();
    long long next = position;
    switch (code) {
    case ScrollCode::LineUp:
        next = position - 1;
        break;
    case ScrollCode::LineDown:
        next = position + 1;
        break;
    case ScrollCode::PageUp:
        next = position - model.GetPage();
        break;
    case ScrollCode::PageDown:
        next = position + model.GetPage();
        break;
    case ScrollCode::ThumbTrack:
        next = trackPosition;
        break;
    case ScrollCode::Top:
        next = model.GetMin();
        break;
    case ScrollCode::Bottom:
        // Beyond the last position whenever the page is over 1; SetPos brings it back.
        next = model.GetMax();
        break;
    case ScrollCode::ThumbPosition: // the position stays, the window repaints
    case ScrollCode::EndScroll:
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
    // Cut to the range first, so that the cast to int below loses nothing.
    position = std::clamp<long long>(position, bar.model.GetMin(), bar.model.GetMax());
    bar.model.SetPos(static_cast<int>(position)); // the bar itself keeps it below max - page + 1
    {
        const QSignalBlocker quiet(bar.widget);
        bar.widget->setSliderPosition(bar.model.GetPos());
    }
    // Called even when the position did not change, which is how ThumbPosition gets its repaint.
    m_scrolled();
}
