#pragma once

#include <string>

class CFileException;
class CMapPalette;

// A palette file is INI text with one section, "Colors": one entry per index, its name the index
// and its value the main colour as 0xRRGGBB, both in lower-case hexadecimal without leading
// zeros. The shade colours are not stored; loading derives them from the main ones.

// Writes the main colours; false when the file cannot be created, with the reason in error when
// given.
bool SavePaletteFile(const std::string& path, const CMapPalette& palette,
                     CFileException* error = nullptr);

// Replaces all 256 entries: a missing entry or one without hexadecimal digits becomes black.
// False, with the palette unchanged, when the file cannot be opened. A read error passes through
// as CFileException, also with the palette unchanged: nothing is set before the whole file is
// read.
bool LoadPaletteFile(const std::string& path, CMapPalette& palette);
