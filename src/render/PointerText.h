#pragma once

#include <cstdint>
#include <string>

// The pointer pane's text for a cell: "x 12, y 40: 1a3 (419)", its column, its row, and its value
// in hexadecimal with the labels' digits (without their padding space) and in decimal.
std::string PointerText(int column, int row, std::uint32_t value);
