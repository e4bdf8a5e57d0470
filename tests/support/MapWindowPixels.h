#pragma once

#include "render/Color.h"

#include <QImage>

#include <gtest/gtest.h>

class CMapWnd;

// A pixel written straight into a tile the window keeps; only drawing the tile again would replace
// it, and no map or background pixel has this colour.
constexpr Pixel kPoke = 0xFF010203;

// The picture's pixel at (x, y) as the window shows it: from the tile it keeps there, or as its
// renderer draws it where it keeps none. And a write into a kept tile, which dropping the tiles
// undoes; the tile must be kept (shown once).
Pixel MapPixel(const CMapWnd& window, int x, int y);
void PokeMapPixel(const CMapWnd& window, int x, int y, Pixel value);

// What the map window's client area shows right now, as 0xFFRRGGBB pixels.
QImage GrabClientArea(CMapWnd& window);

// What Painted leaves where the window paints nothing; no map or background pixel has this colour.
constexpr QRgb kUnpainted = 0xFF123456;

// One paint of the client area, into an image that shows what the paint left untouched.
QImage Painted(CMapWnd& window);

// One paint shows the picture from the scroll position on and the background beyond it, leaving no
// pixel of the client area unpainted.
::testing::AssertionResult ShowsMapAtScrollPosition(CMapWnd& window);
