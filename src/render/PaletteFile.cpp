/*
 * Turns a palette into INI text and back, with a CIniFile holding the entries in between. Red and
 * blue are swapped both ways, because a COLORREF keeps red in its low byte while the file writes
 * red first.
 */
#include "PaletteFile.h"

#include "Palette.h"
#include "util/HexText.h"
#include "util/IniFile.h"

#include <unordered_set>

namespace {

const char kSection[] = "Colors";

} // namespace

bool SavePaletteFile(const std::string& path, const CMapPalette& palette, CFileException* error)
{
    CIniFile store;
    for (int i = 0; i < CMapPalette::kSize; ++i) {
        store.SetValue(kSection, IntToHex(i),
                       IntToHex(static_cast<int>(SwapRedBlue(palette.GetMain(i)))));
    }
    return store.Save(path, error);
}

bool LoadPaletteFile(const std::string& path, CMapPalette& palette)
{
    // Only the first entry of each index counts, and the file may be anything at all: nothing
    // else is kept.
    std::unordered_set<std::string> wanted;
    for (int i = 0; i < CMapPalette::kSize; ++i) {
        wanted.insert("colors/" + IntToHex(i));
    }
    CIniFile store;
    // erase returns 1 just once per key, so foreign keys and repeats are turned away: the first
    // colors/93 is kept for entry 147, a second is not.
    if (!store.Load(path, [&](const std::string& key) { return wanted.erase(key) == 1; })) {
        return false;
    }
    for (int i = 0; i < CMapPalette::kSize; ++i) {
        const std::string text = store.GetValue(kSection, IntToHex(i));
        palette.SetEntry(static_cast<std::uint32_t>(i),
                         SwapRedBlue(static_cast<std::uint32_t>(HexToInt(text))));
    }
    return true;
}
