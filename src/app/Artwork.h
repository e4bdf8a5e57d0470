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

// Button index (0 to 7) cut from the strip; a null icon for any other index.
QIcon ToolbarIcon(int index);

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

// The globe at each of kGlobeIconSizes on white: the main window's icon, and the document
// windows' icon.
QIcon ProgramIcon();
QIcon DocumentIcon();
