#pragma once

#include "render/Color.h"

#include <QImage>

#include <gtest/gtest.h>

class CMapWnd;

// A pixel written straight into a map surface; only a render would replace it, and no map or
// background pixel has this colour.
constexpr Pixel kPoke = 0xFF010203;

// The map surface's pixel at (x, y), and a write of one that a render would undo.
Pixel MapPixel(const CMapWnd& window, int x, int y);
void PokeMapPixel(const CMapWnd& window, int x, int y, Pixel value);

// What the map window's client area shows right now, as 0xFFRRGGBB pixels.
QImage GrabClientArea(CMapWnd& window);

// What Painted leaves where the window paints nothing; no map or background pixel has this colour.
constexpr QRgb kUnpainted = 0xFF123456;

// One paint of the client area, into an image that shows what the paint left untouched.
QImage Painted(CMapWnd& window);

// The client area and the screen surface have one size, and one paint shows the map surface from
// the scroll position on and the background beyond it, leaving no pixel unpainted.
::testing::AssertionResult ShowsMapAtScrollPosition(CMapWnd& window);
