#pragma once

#include "Color.h"

#include <cstddef>
#include <vector>

class CFile;
class CPictureSource;
class CWorkerPool;

// Writes the picture as a PNG into the file, sequentially from where the file stands. colors are
// the picture's colours (GetPictureColors): when there are at most 256, the picture is written
// with a palette (colour type 3), else, or when they are not given, as 8-bit RGB (colour type 2).
// The rows are drawn and compressed in bands on the pool's threads; only a few bands are in
// memory at a time. The file depends on the picture and the band count alone; bandCount 0 picks
// the count from the picture's size, so that a picture gives the same file on any machine.
//
// The picture must have pixels; a pixel whose colour is missing from a palette of colors throws
// std::invalid_argument. Write errors pass through as CFileException; memory that cannot be had
// for a band throws std::bad_alloc.
void WritePng(const CPictureSource& picture, const std::vector<Pixel>& colors, CWorkerPool& pool,
              CFile& file, std::size_t bandCount = 0);
