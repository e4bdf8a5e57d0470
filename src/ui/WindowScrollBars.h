#pragma once

#include "ui/ScrollBarModel.h"
#include "ui/ScrollBarSettling.h"

#include <Qt>

#include <functional>

class QAbstractScrollArea;
class QScrollBar;

// What a scroll message asks a window scroll bar to do.
enum class ScrollCode
{
    LineUp,
    LineDown,
    PageUp,
    PageDown,
    ThumbPosition,
    ThumbTrack,
    Top,
    Bottom,
    EndScroll,
    PageLeft = PageUp,
    PageRight = PageDown,
    Left = Top,
    Right = Bottom,
};

// The two standard window scroll bars of a scroll area, on Qt's bars. Each bar's values live in
// its model, which the Qt bar only shows. A resize or new ranges settle both bars at once
// (SettleScrollBars), and the Qt bars then show what they settled on. Whatever the user does to a
// Qt bar comes in as a scroll code.
class CWindowScrollBars
{
public:
    // clientSized gets the client size the bars leave once they have settled, after every size
    // notification and after new ranges that change it; scrolled is told of every scroll code, a
    // position that stays included. Sizes, ranges and positions are in the area's own units;
    // toUnits gives a length of the area's pixels in them (the same, by default).
    CWindowScrollBars(QAbstractScrollArea& area, std::function<void(int, int)> clientSized,
                      std::function<void()> scrolled, std::function<int(int)> toUnits = nullptr);
    CWindowScrollBars(const CWindowScrollBars&) = delete;
    CWindowScrollBars& operator=(const CWindowScrollBars&) = delete;

    const CScrollBarModel& GetModel(Qt::Orientation orientation) const;

    // A new surface to scroll over: ranges 0..width and 0..height, both positions back to 0.
    void SetRanges(int width, int height);
    // A size notification: the client area is now cx x cy; the bars settle on the room around it.
    void OnSize(int cx, int cy);
    // A scroll message; the track position only matters for ScrollCode::ThumbTrack.
    void OnScroll(Qt::Orientation orientation, ScrollCode code, int trackPosition);
    // Moves by a number of pixels, as the mouse wheel does.
    void ScrollBy(Qt::Orientation orientation, long long pixels);

private:
    struct Bar
    {
        CScrollBarModel model;
        QScrollBar* widget;
        Qt::Orientation orientation;
    };

    Bar& BarOf(Qt::Orientation orientation);
    void Route(Bar& bar);
    void ScrollTo(Bar& bar, long long position);
    // The room around a client area of cx x cy, as the area lays its bars out.
    ScrollBarRoom Room(int cx, int cy) const;
    // Settles both bars on the room and shows them; true when the client size changed.
    bool Settle(const ScrollBarRoom& room, ScrollBarChange change);
    bool IsShown(const Bar& bar) const;
    // Shows the model on its Qt bar, which must not take that for a scroll.
    static void Mirror(const Bar& bar);

    QAbstractScrollArea& m_area;
    std::function<void(int, int)> m_clientSized;
    std::function<void()> m_scrolled;
    std::function<int(int)> m_toUnits;
    Bar m_horizontal;
    Bar m_vertical;
    bool m_settling = false;
};
