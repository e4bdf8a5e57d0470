#pragma once

#include "ui/ScrollBarModel.h"

#include <Qt>

#include <functional>

class QAbstractScrollArea;
class QScrollBar;

// The scroll codes of a window scroll bar.
struct WindowScrollCodes
{
    enum ScrollCode
    {
        SB_LINEUP = 0,
        SB_LINEDOWN = 1,
        SB_PAGEUP = 2,
        SB_PAGELEFT = 2,
        SB_PAGEDOWN = 3,
        SB_PAGERIGHT = 3,
        SB_THUMBPOSITION = 4,
        SB_THUMBTRACK = 5,
        SB_TOP = 6,
        SB_LEFT = 6,
        SB_BOTTOM = 7,
        SB_RIGHT = 7,
        SB_ENDSCROLL = 8,
    };
};

// The two standard window scroll bars of a scroll area, on Qt's bars. Each bar's values live in
// its model, which the Qt bar only shows; the bar is shown while its model is visible, and
// showing or hiding it resizes the client area at once, as the platform's bars do. Whatever the
// user does to a Qt bar comes in as a scroll code.
class CWindowScrollBars : public WindowScrollCodes
{
public:
    // clientSized gets the client size of each size notification once both bars have settled on
    // it; scrolled is told of every scroll code, a position that stays included.
    CWindowScrollBars(QAbstractScrollArea& area, std::function<void(int, int)> clientSized,
                      std::function<void()> scrolled);
    CWindowScrollBars(const CWindowScrollBars&) = delete;
    CWindowScrollBars& operator=(const CWindowScrollBars&) = delete;

    const CScrollBarModel& GetModel(Qt::Orientation orientation) const;

    // A new surface to scroll over: ranges 0..width and 0..height, both positions back to 0.
    void SetRanges(int width, int height);
    // A size notification: the pages become the client width and height.
    void OnSize(int cx, int cy);
    // A scroll message; the track position only matters for SB_THUMBTRACK.
    void OnScroll(Qt::Orientation orientation, int code, int trackPosition);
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
    // Shows the model on its Qt bar; showing or hiding the bar resizes the client area.
    void Show(const Bar& bar);

    QAbstractScrollArea& m_area;
    std::function<void(int, int)> m_clientSized;
    std::function<void()> m_scrolled;
    Bar m_horizontal;
    Bar m_vertical;
    int m_sizeGeneration = 0; // counts size notifications, nested ones included
    int m_catchUpDepth = 0;
};
