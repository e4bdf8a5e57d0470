#pragma once

#include <QIcon>
#include <QImage>

// The program's pictures, drawn in code so that nothing but the executable and its two help
// documents has to ship.

constexpr int kToolbarButtonCount = 8;
constexpr int kToolbarButtonWidth = 16;
constexpr int kToolbarButtonHeight = 15;

// The toolbar's button images side by side, 128 x 15, transparent where nothing is drawn:
// New, Open, Save, Cut, Copy, Paste, Print, About.
QImage DrawToolbarStrip();

// Button index (0 to 7) of the strip, drawn for each size asked in device pixels with its
// pixels magnified by a whole number, so that they stay sharp; a null icon for any other index.
QIcon ToolbarIcon(int index);

// The toolbar's icon size, in pixels, on a screen of that many device pixels to a pixel: room for
// the buttons magnified by the whole number nearest the ratio, at least 1. 16 x 15 at 1 and 2,
// 13 x 12 at 1.25 (the buttons as at 1), 22 x 20 at 1.5 (the buttons twice as large).
QSize ToolbarIconSize(qreal devicePixelRatio);

// The sizes the globe is drawn at, in pixels, for the windows and for the desktop's icon theme.
constexpr int kGlobeIconSizes[] = {16, 32, 48, 64, 128, 256};

// What lies around the globe: the opaque white square of the program's own windows and About
// box, or nothing, for the desktop, which puts its icons on backgrounds of its own. On a
// transparent background the globe's face stays white, so that its lines read on dark panels too.
enum class GlobeBackground
{
    White,
    Transparent
};

// A black globe of meridians and parallels on a square of size x size pixels. The document
// variant adds a folded top-right corner from 32 pixels up; at 16 pixels the two are the same
// picture.
QImage DrawGlobeIcon(int size, bool document, GlobeBackground background = GlobeBackground::White);

// The globe on white, drawn for each size asked in device pixels, listing kGlobeIconSizes as its
// own: the main window's icon, and the document windows' icon.
QIcon ProgramIcon();
QIcon DocumentIcon();
