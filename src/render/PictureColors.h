#pragma once

#include "Color.h"

#include <vector>

class CMapRenderer;

// Every colour of the picture that the renderer draws with its mode, grid and palettes, known
// without drawing it: the main colour of each value in use (its low 8 bits), its shade too in the
// bordered 3x3 modes, black where labels are printed, and the background where the cells leave
// part of the surface uncovered. Sorted, without repeats; empty when the mode draws nothing.
std::vector<Pixel> GetPictureColors(const CMapRenderer& renderer);
