#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// The size of a window's client area that is wanted where it fits, and otherwise as large as the
// available area holds with the window's frame around it.
QSize FitSize(const QSize& wanted, const QRect& available, const QMargins& frame);

// The place of a framed window (its frame geometry given) moved, and made smaller if need be, so
// that it lies within the available area.
QRect FitPlace(const QRect& framed, const QRect& available);

// Moves a top-level window, and makes it smaller if need be, so that its frame lies within the
// available area of its screen.
void MoveWithinScreen(QWidget* window);

// Sizes a top-level window that has not been shown to the wanted size, or smaller so that it fits
// its screen with the frame that the window manager is likely to add; then, once it is shown and
// the window manager has framed it, sizes it again for the real frame (unless something else gave
// it a size meanwhile) and moves it as far as it must to lie within the screen.
void KeepWithinScreen(QWidget* window, const QSize& wanted);
