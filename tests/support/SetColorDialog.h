#pragma once

#include "util/DlgTemplate.h"

#include <cstddef>
#include <cstdint>

// The Set Color dialog as the input dialog lays it out, captioned "Set Color": two fields on a
// dialog of 150 x 68 units, whose template is 294 bytes long.
constexpr int kSetColorWidth = 150;
constexpr int kSetColorHeight = 68;
constexpr std::size_t kSetColorTemplateSize = 294;

struct SetColorItem
{
    const char* text;
    std::uint32_t classNumber;
    std::uint32_t style;
    int x, y, cx, cy, id;
    std::size_t offset; // where its header starts in the template
};

// Its controls in template order, with their exact styles: no tab stops, no default button.
inline constexpr SetColorItem kSetColorItems[] = {
    {"Index (hex)", kStaticClass, WS_CHILD | WS_VISIBLE, 3, 3, 144, 10, 0xFFFF, 72},
    {"0", kEditClass, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 3, 13, 144, 12, 100, 120},
    {"Color (hex)", kStaticClass, WS_CHILD | WS_VISIBLE, 3, 28, 144, 10, 0xFFFF, 148},
    {"", kEditClass, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 3, 38, 144, 12, 101, 196},
    {"OK", kButtonClass, WS_CHILD | WS_VISIBLE, 66, 53, 40, 12, 1, 224},
    {"Cancel", kButtonClass, WS_CHILD | WS_VISIBLE, 107, 53, 40, 12, 2, 256},
};
