#pragma once

#include "map/ValueRange.h"

#include <optional>
#include <string>

// A value or a range of values as the user types them, in hexadecimal as everywhere in the
// program: "a0", or "a0-af" with the smaller first, blanks allowed around the parts. Nothing for
// any other text, or a part beyond 32 bits.
std::optional<ValueRange> ParseValueRange(const std::string& text);
