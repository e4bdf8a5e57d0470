/*
 * Turns a pattern name into an enum value and fills a grid of cells with that pattern, row by row.
 * Terrain samples a smooth noise surface at each cell and maps the height to a palette code
 * through rising thresholds. The noise is a pure function of seed and position, but towns and
 * random values draw from one generator in cell order, so changing the loop order or the number of
 * draws changes the maps a seed gives.
 */
#include "MapPatterns.h"

#include <cmath>
#include <random>

namespace {

// Value noise: random heights on a coarse lattice, smoothly interpolated, a few octaves.
class ValueNoise
{
public:
    explicit ValueNoise(std::uint32_t seed) : m_seed(seed) {}

    // Each octave halves the weight and doubles the frequency. Dividing by the sum of the weights
    // (1 + 0.5 + 0.25 + 0.125 = 1.875) brings the result back to the 0..1 range that the terrain
    // thresholds expect.
    double At(double x, double y) const
    {
        double sum = 0, amplitude = 1, total = 0;
        for (int octave = 0; octave < 4; ++octave) {
            sum += amplitude * Smooth(x, y, octave);
            total += amplitude;
            amplitude *= 0.5;
            x *= 2;
            y *= 2;
        }
        return sum / total;
    }

private:
    // Hashes the corner instead of storing a table, so neighbouring squares get the same height
    // for a corner they share and the surface has no jumps. The low 24 bits over 2^24 give a value
    // from 0 up to, but not including, 1.
    double Lattice(int x, int y, int octave) const
    {
        std::uint32_t h = m_seed ^ (static_cast<std::uint32_t>(x) * 0x9E3779B1u) ^
                          (static_cast<std::uint32_t>(y) * 0x85EBCA77u) ^
                          (static_cast<std::uint32_t>(octave) * 0xC2B2AE3Du);
        h ^= h >> 15;
        h *= 0x2C1B3C6Du;
        h ^= h >> 12;
        h *= 0x297A2D39u;
        h ^= h >> 15;
        return (h & 0xFFFFFF) / double(0x1000000);
    }

    double Smooth(double x, double y, int octave) const
    {
        const int x0 = static_cast<int>(std::floor(x));
        const int y0 = static_cast<int>(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        // This curve is flat at both ends, which hides creases along the lattice lines; 0.25
        // becomes 0.15625.
        const double sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
        const double top = Lattice(x0, y0, octave) * (1 - sx) + Lattice(x0 + 1, y0, octave) * sx;
        const double bottom =
            Lattice(x0, y0 + 1, octave) * (1 - sx) + Lattice(x0 + 1, y0 + 1, octave) * sx;
        return top * (1 - sy) + bottom * sy;
    }

    std::uint32_t m_seed;
};

std::uint32_t TerrainCode(double height, bool town)
{
    // Codes of the default palette: 3 and 6 are the two blues, 0..5 pale greens, 9..14 light
    // greys, 15 near white, 147 orange.
    if (height < 0.36) {
        return 3;
    }
    if (height < 0.42) {
        return 6;
    }
    if (height < 0.60) {
        // Towns appear in this band alone; a town draw at any other height has no effect.
        return town ? 147 : (height < 0.48 ? 0 : height < 0.54 ? 1 : 2);
    }
    if (height < 0.66) {
        return height < 0.63 ? 4 : 5;
    }
    if (height < 0.78) {
        // Steps of 0.02 pick the grey: 0.71 gives 2.5, cut to 2, so code 11.
        return 9 + static_cast<std::uint32_t>((height - 0.66) / 0.02);
    }
    return 15;
}

} // namespace

bool ParseMapPattern(const std::string& name, MapPattern& pattern)
{
    static const struct
    {
        const char* name;
        MapPattern pattern;
    } kNames[] = {{"terrain", MapPattern::Terrain},
                  {"random", MapPattern::Random},
                  {"gradient", MapPattern::Gradient},
                  {"checker", MapPattern::Checker},
                  {"constant", MapPattern::Constant}};
    for (const auto& entry : kNames) {
        if (name == entry.name) {
            pattern = entry.pattern;
            return true;
        }
    }
    // The caller's pattern is left as it was.
    return false;
}

std::vector<std::uint32_t> MakeMapCells(MapPattern pattern, int width, int height,
                                        std::uint32_t maxValue, std::uint32_t seed)
{
    std::vector<std::uint32_t> cells;
    if (width <= 0 || height <= 0) {
        return cells;
    }
    cells.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::uint32_t> uniform(0, maxValue);
    const ValueNoise noise(seed);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            switch (pattern) {
            case MapPattern::Terrain:
                // Draws once for every cell, whatever its height, so a town's place depends on the
                // seed and the cell's position in the sequence. Dividing by 40 puts the coarsest
                // lattice points 40 cells apart.
                cells.push_back(TerrainCode(noise.At(x / 40.0, y / 40.0), random() % 97 == 0));
                break;
            case MapPattern::Random:
                cells.push_back(uniform(random));
                break;
            case MapPattern::Gradient: {
                // The step count at the bottom right corner, zero for a single cell. With 3 x 2
                // cells and a maximum of 255 the span is 3 and the first row is 0, 85, 170. The
                // product needs 64 bits because maxValue can fill 32.
                const std::uint64_t span = static_cast<std::uint64_t>(width) + height - 2;
                const std::uint64_t step = static_cast<std::uint64_t>(x) + y;
                cells.push_back(span == 0 ? 0 : static_cast<std::uint32_t>(step * maxValue / span));
                break;
            }
            case MapPattern::Checker:
                cells.push_back(((x + y) % 2) ? maxValue : 0);
                break;
            case MapPattern::Constant:
                cells.push_back(maxValue);
                break;
            }
        }
    }
    return cells;
}
