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

// A black globe of meridians and parallels on an opaque white square of size x size pixels.
// The document variant adds a folded top-right corner from 32 pixels up; at 16 pixels the two
// are the same picture.
QImage DrawGlobeIcon(int size, bool document);

// The globe at 16, 32, 48, 64, 128 and 256 pixels: the main window's and the desktop's icon,
// and the document windows' icon.
QIcon ProgramIcon();
QIcon DocumentIcon();
