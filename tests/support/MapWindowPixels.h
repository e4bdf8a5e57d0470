#pragma once

#include <QImage>

#include <gtest/gtest.h>

class CMapWnd;

// What the map window's client area shows right now, as 0xFFRRGGBB pixels.
QImage GrabClientArea(CMapWnd& window);

// The client area shows the map surface from the scroll position on and the background beyond
// it; a surface without pixels is background everywhere.
::testing::AssertionResult ShowsMapAtScrollPosition(CMapWnd& window);
