#include "ScrollBarSettling.h"

SettledScrollBars SettleScrollBars(CScrollBarModel horizontal, CScrollBarModel vertical,
                                   ShownScrollBars shown, const ScrollBarRoom& room,
                                   ScrollBarChange change)
{
    const int narrow = room.width - room.verticalBarWidth;
    const int low = room.height - room.horizontalBarHeight;
    // Each bar's page follows from the other bar, and a bar that comes makes the other no less
    // necessary, one that goes no more: a second round settles both.
    bool verticalShown = shown.vertical;
    for (;;) {
        horizontal.SetPage(verticalShown ? narrow : room.width);
        vertical.SetPage(horizontal.IsVisible() ? low : room.height);
        if (vertical.IsVisible() == verticalShown) {
            break;
        }
        verticalShown = vertical.IsVisible();
    }
    // Both bars fit as well as neither: a resize keeps the bars it had. Only from the horizontal
    // bar alone have the pages above let both go, which put them at 0.
    if (change == ScrollBarChange::Resize && !horizontal.IsVisible() && !vertical.IsVisible() &&
        (shown.horizontal || shown.vertical)) {
        CScrollBarModel wide = horizontal, tall = vertical;
        wide.SetPage(narrow);
        tall.SetPage(low);
        if (wide.IsVisible() && tall.IsVisible()) {
            horizontal = wide;
            vertical = tall;
        }
    }
    return {horizontal, vertical, horizontal.GetPage(), vertical.GetPage()};
}
