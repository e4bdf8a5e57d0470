/*
 * Converts lengths and positions between picture and screen with two whole factors, at most one of
 * them above 1, so testing one factor is enough to choose the arithmetic. Magnified and Reduced
 * clamp their factor and leave the other at 1; FromPerCent and Step build their results through
 * them. Step walks two tables that meet at factor 1.
 */
#include "DisplayScale.h"

#include "util/FloorDivision.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

// The factors Zoom In and Zoom Out step through, each about a third or half more than the last.
constexpr int kMagnifySteps[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32};
constexpr int kReduceSteps[] = {1, 2, 3, 4, 6, 8, 12, 16, 25, 33, 50, 100};

// The next factor of the steps beyond factor, which need not be one of them; 0 past the end.
template <int N> int NextFactor(const int (&steps)[N], int factor)
{
    // Strictly greater, so 5 and 6 in kMagnifySteps give 6 and 8.
    const auto next = std::upper_bound(std::begin(steps), std::end(steps), factor);
    return next == std::end(steps) ? 0 : *next;
}

// The factor of the steps before factor; factor 1 has none.
template <int N> int PreviousFactor(const int (&steps)[N], int factor)
{
    const auto at = std::lower_bound(std::begin(steps), std::end(steps), factor);
    return at == std::begin(steps) ? 0 : *std::prev(at);
}

} // namespace

CDisplayScale CDisplayScale::Magnified(int factor)
{
    return {std::clamp(factor, 1, kMaxMagnify), 1};
}

CDisplayScale CDisplayScale::Reduced(int factor)
{
    return {1, std::clamp(factor, 1, kMaxReduce)};
}

CDisplayScale CDisplayScale::FromPerCent(double perCent)
{
    // Negated so that NaN, like zero and negatives, ends here before the division.
    if (!(perCent > 0)) {
        return Reduced(kMaxReduce);
    }
    return perCent >= 100 ? Magnified(static_cast<int>(std::lround(perCent / 100)))
                          : Reduced(static_cast<int>(std::lround(100 / perCent)));
}

int CDisplayScale::GetPerCent() const
{
    return m_reduce > 1 ? static_cast<int>(std::lround(100.0 / m_reduce)) : 100 * m_magnify;
}

int CDisplayScale::ToScreen(int pictureLength) const
{
    if (m_reduce > 1) {
        // Adding m_reduce - 1 rounds up: 101 pixels reduced by 4 take 104 / 4 = 26.
        return static_cast<int>((static_cast<long long>(pictureLength) + m_reduce - 1) / m_reduce);
    }
    const long long length = static_cast<long long>(pictureLength) * m_magnify;
    return static_cast<int>(std::min<long long>(length, 0x7FFFFFFF));
}

int CDisplayScale::ToPicture(int s) const
{
    if (m_reduce > 1) {
        // With m_reduce 4, s = 2 averages pixels 8 to 11 and gives 10.
        return static_cast<int>(
            std::min<long long>(static_cast<long long>(s) * m_reduce + m_reduce / 2, 0x7FFFFFFF));
    }
    // Plain division would round -1 / 4 to 0, a pixel inside the picture; flooring gives -1.
    return FloorDiv(s, m_magnify);
}

double CDisplayScale::ToScreen(double picture) const
{
    return picture * m_magnify / m_reduce;
}

double CDisplayScale::ToPicture(double screen) const
{
    return screen * m_reduce / m_magnify;
}

std::optional<CDisplayScale> CDisplayScale::Step(int direction) const
{
    if (direction > 0) {
        if (m_reduce > 1) {
            // Never 0, since m_reduce exceeds the table's first entry; from 2 it returns 1, which
            // is 100 %.
            return Reduced(PreviousFactor(kReduceSteps, m_reduce));
        }
        const int next = NextFactor(kMagnifySteps, m_magnify);
        return next ? std::optional<CDisplayScale>(Magnified(next)) : std::nullopt;
    }
    if (direction < 0) {
        if (m_magnify > 1) {
            return Magnified(PreviousFactor(kMagnifySteps, m_magnify));
        }
        const int next = NextFactor(kReduceSteps, m_reduce);
        return next ? std::optional<CDisplayScale>(Reduced(next)) : std::nullopt;
    }
    return std::nullopt;
}
