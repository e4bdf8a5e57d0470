#pragma once

// Integer division rounded down and up, for coordinates that may lie left of or above zero; b > 0.
constexpr int FloorDiv(int a, int b)
{
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

constexpr int CeilDiv(int a, int b)
{
    return -FloorDiv(-a, b);
}
