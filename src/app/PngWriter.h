#pragma once

#include <string>

class CMemCanvas;

// Writes the surface's pixels as an 8-bit-per-channel RGB PNG, by the file layer's write rule
// ("-" is the standard output). False, with a sentence naming the file and the reason in why and
// nothing written, when it cannot be opened or encoded; a write error after that throws
// CFileException.
bool WritePng(const CMemCanvas& surface, const std::string& path, std::string& why);
