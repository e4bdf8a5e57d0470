#pragma once

#include <string>

class CMemCanvas;

// Writes the surface's pixels as an 8-bit-per-channel RGB PNG, without copying the surface. The
// file appears only when it is complete: it is written beside its final name and renamed. False,
// with the reason in why and no file left behind, when it cannot be written.
bool WritePng(const CMemCanvas& surface, const std::string& path, std::string& why);
