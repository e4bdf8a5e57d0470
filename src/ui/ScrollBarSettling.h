#pragma once

#include "ui/ScrollBarModel.h"

// The room of a scrolling window: its client area while neither bar shows, and what each bar
// takes from it while it shows.
struct ScrollBarRoom
{
    int width = 0, height = 0;
    int verticalBarWidth = 0;
    int horizontalBarHeight = 0;
};

// Which bars show.
struct ShownScrollBars
{
    bool horizontal = false, vertical = false;
};

// What the bars settle after.
enum class ScrollBarChange
{
    Resize,    // new room: the window was resized or shown
    NewRanges, // a new surface in the same room
};

// Both bars once they agree with the client area they leave.
struct SettledScrollBars
{
    CScrollBarModel horizontal;
    CScrollBarModel vertical;
    int clientWidth = 0, clientHeight = 0;
};

// Settles two window scroll bars, with their ranges and positions, on the room, from the bars
// that show now. Each page becomes the client width or height that the bars leave, and a bar
// shows exactly while its page fits in its range. Showing or hiding one bar can make the other
// necessary, or unnecessary: the horizontal page is set first, from the room the vertical bar
// leaves now, then the vertical page, and both again while the vertical bar changes. Each page
// clamps the position as it comes, so a position that a larger page cut back stays cut back.
//
// A surface within a bar's width of the room both ways fits with both bars as well as with
// neither. New ranges then keep both bars only if the vertical one showed; a resize keeps them if
// either showed, and when the pages had hidden both on the way, both come back at position 0.
SettledScrollBars SettleScrollBars(CScrollBarModel horizontal, CScrollBarModel vertical,
                                   ShownScrollBars shown, const ScrollBarRoom& room,
                                   ScrollBarChange change);
