/*
 * Measures how far two colours stand apart and picks or mixes colours by that measure. Luminance
 * feeds ratio, and the three choosing functions rest on ratio alone; when no colour reaches the
 * wanted contrast they still return their best fallback, so a caller that depends on it must
 * measure again.
 */
#include "platform/Contrast.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace contrast {

namespace {

double linear(double channel)
{
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

QColor mixed(const QColor& from, const QColor& to, double share)
{
    // Rounds to whole 8-bit channels: black towards white at share 1/64 gives 3.98, so 4. Alpha is
    // not carried over; the mix is opaque.
    const auto channel = [share](int a, int b) { return int(std::lround(a + (b - a) * share)); };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()), channel(from.blue(), to.blue()));
}

}  // namespace

double luminance(const QColor& colour)
{
    const QColor rgb = colour.toRgb();
    return 0.2126 * linear(rgb.redF()) + 0.7152 * linear(rgb.greenF()) + 0.0722 * linear(rgb.blueF());
}

double ratio(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor atLeast(const QColor& colour, const QColor& background, double wanted, const QColor& towards)
{
    if (ratio(colour, background) >= wanted) return colour;
    // Sixty-four steps: finer than the eye tells apart, and a few dozen
    // luminance sums at most.
    constexpr int Steps = 64;
    // Starts at 1 because the unmixed colour has just failed.
    for (int step = 1; step <= Steps; ++step) {
        const QColor candidate = mixed(colour, towards, double(step) / Steps);
        if (ratio(candidate, background) >= wanted) return candidate;
    }
    return towards;
}

QColor mostDistinct(std::initializer_list<QColor> candidates, std::initializer_list<QColor> neighbours)
{
    QColor best;
    // Below any ratio, so the first candidate is taken at once. Candidates with ratios 3 and 9
    // against 4 and 5 have leasts 3 and 4: the second wins.
    double bestLeast = -1;
    for (const QColor& candidate : candidates) {
        double least = std::numeric_limits<double>::max();
        for (const QColor& neighbour : neighbours) least = std::min(least, ratio(candidate, neighbour));
        if (least > bestLeast) {
            best = candidate;
            bestLeast = least;
        }
    }
    return best;
}

QColor firstAtLeast(std::initializer_list<QColor> candidates, std::initializer_list<QColor> neighbours, double wanted)
{
    // Without neighbours the first candidate passes.
    for (const QColor& candidate : candidates)
        if (std::all_of(neighbours.begin(), neighbours.end(),
                        [&](const QColor& neighbour) { return ratio(candidate, neighbour) >= wanted; }))
            return candidate;
    return mostDistinct(candidates, neighbours);
}

}  // namespace contrast
