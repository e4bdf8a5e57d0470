#pragma once

#include <optional>

// How large a window shows its mode's picture: 100 % is the picture's own pixels; a magnified
// scale shows each picture pixel as a square of whole screen pixels, nothing smoothed; a reduced
// scale shows each screen pixel as the average of a square of picture pixels, so that no cell's
// colour is lost to aliasing. Magnified up to 3200 %, reduced down to 1 %.
class CDisplayScale
{
public:
    static constexpr int kMaxMagnify = 32;
    static constexpr int kMaxReduce = 100;

    constexpr CDisplayScale() = default;
    // A factor of 1 is 100 %; factors are held to their limits.
    static CDisplayScale Magnified(int factor);
    static CDisplayScale Reduced(int factor);
    // The scale nearest a per cent: whole factors either way.
    static CDisplayScale FromPerCent(double perCent);

    int GetMagnify() const { return m_magnify; }
    int GetReduce() const { return m_reduce; }
    bool IsNormal() const { return m_magnify == 1 && m_reduce == 1; }
    // 100 times the magnification, or 100 divided by the reduction, rounded.
    int GetPerCent() const;

    // How many screen pixels a length of picture pixels takes; a reduced length rounds up, so the
    // last picture pixels still show.
    int ToScreen(int pictureLength) const;
    // The picture pixel that screen pixel s shows: under a magnified scale the one it lies in,
    // under a reduced one the middle of the square it averages.
    int ToPicture(int s) const;
    // The same in continuous coordinates, where pixel x covers [x, x + 1).
    double ToScreen(double picture) const;
    double ToPicture(double screen) const;

    // The next scale of the steps that Zoom In (direction > 0) and Zoom Out take from this one:
    // 100 %, 200 %, 300 %, 400 %, 600 %, 800 %, ..., 3200 % up, and 50 %, 33 %, 25 %, ..., 1 %
    // down; none beyond either end.
    std::optional<CDisplayScale> Step(int direction) const;

    bool operator==(const CDisplayScale& o) const
    {
        return m_magnify == o.m_magnify && m_reduce == o.m_reduce;
    }
    bool operator!=(const CDisplayScale& o) const { return !(*this == o); }

private:
    constexpr CDisplayScale(int magnify, int reduce) : m_magnify(magnify), m_reduce(reduce) {}

    int m_magnify = 1;
    int m_reduce = 1;
};
