#pragma once

#include <cstdint>

// One grid cell: its code, used as an index into the 256-entry palette when drawn.
struct MapCell
{
    std::uint32_t value;
};
