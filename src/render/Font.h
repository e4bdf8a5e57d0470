#pragma once

#include <cstdint>
#include <memory>
#include <string>

// A fixed-pitch bitmap font for the characters of the value labels, rasterised once at its pixel
// height and cached as row masks, so that drawing text only composes masks.
class CFont
{
public:
    CFont();
    ~CFont();
    CFont(const CFont&) = delete;
    CFont& operator=(const CFont&) = delete;

    // A font of pointSizeTenths / 10 points on a screen of logPixelsY pixels per inch: its pixel
    // height is pointSizeTenths x logPixelsY / 720 (9 for 70 at 96). Every face name gives the
    // built-in fixed-pitch face. False, with the font left as it was, for a height below 1.
    bool CreatePointFont(int pointSizeTenths, const std::string& faceName, int logPixelsY = 96);

    // The font a drawing context uses before any font is selected: the built-in face at 9 pixels.
    static const CFont& Default();

    bool IsCreated() const { return m_height > 0; }
    int GetCharWidth() const { return m_charWidth; }
    int GetHeight() const { return m_height; }

    // GetHeight() row masks of the character's cell, top row first; bit k is the pixel k columns
    // right of the cell's left edge. A character the face lacks is a blank cell.
    const std::uint32_t* GetGlyphRows(unsigned char c) const;

private:
    int m_charWidth = 0;
    int m_height = 0;
    std::unique_ptr<std::uint32_t[]> m_masks; // the face's characters x m_height rows
};
