#pragma once

#include "Color.h"

#include <cstddef>

// Row writers for the renderer. A large map surface is written once, front to back, and never
// read back while rendering, so its rows are written around the cache ("streamed"): that halves
// the memory traffic of a fill. A surface that fits in the cache is written normally.
void CopyPixels(Pixel* dst, const Pixel* src, std::size_t count, bool stream);
void FillPixels(Pixel* dst, Pixel value, std::size_t count, bool stream);
// Orders streamed writes before anything that follows; call once after the last of them.
void FinishStreaming();

// Whether a surface of this many bytes is written streamed.
bool ShouldStream(std::size_t surfaceBytes);
