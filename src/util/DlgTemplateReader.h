#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// A dialog template read back from its bytes, the way a dialog manager reads it before it builds
// the dialog. Strings are narrowed unit by unit; a unit above 0xFF becomes '?'.
struct DialogItemDescription
{
    std::uint32_t style = 0;
    std::uint32_t extendedStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::uint16_t id = 0;
    std::uint16_t classNumber = 0; // 0 when the class is given by name
    std::string className;
    std::string text;
};

struct DialogDescription
{
    std::uint32_t style = 0;
    std::uint32_t extendedStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    bool hasFont = false;
    int fontPointSize = 0;
    std::string fontFace;
    std::vector<DialogItemDescription> items;
};

// Reads the size bytes at data; false when they are not a whole template (nothing is read past
// size).
bool ReadDialogTemplate(const std::uint8_t* data, std::size_t size, DialogDescription& dialog);
