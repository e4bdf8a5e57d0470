#pragma once

#include <cstdint>

// The cell values first..last, both included: one value where they are equal.
struct ValueRange
{
    std::uint32_t first;
    std::uint32_t last;

    bool Contains(std::uint32_t value) const { return value >= first && value <= last; }
    bool operator==(const ValueRange& o) const { return first == o.first && last == o.last; }
    bool operator!=(const ValueRange& o) const { return !(*this == o); }
};
