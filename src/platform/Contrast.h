#pragma once
// Colours that stay apart in every theme: contrast as the Web Content
// Accessibility Guidelines measure it (relative luminance of sRGB), and the
// least change of a palette colour that reaches a wanted contrast. Every
// colour comes from the palette in use; none is fixed.

#include <QColor>
#include <initializer_list>

namespace contrast {

// Relative luminance, 0 (black) to 1 (white).
double luminance(const QColor& colour);

// (lighter + 0.05) / (darker + 0.05): 1 for equal colours, 21 for black on
// white.
double ratio(const QColor& a, const QColor& b);

// colour itself when it stands out from background by at least wanted;
// otherwise colour mixed towards towards, as little as reaches wanted (or
// towards itself when even that falls short).
QColor atLeast(const QColor& colour, const QColor& background, double wanted, const QColor& towards);

// Of the candidates, the one whose least contrast against any of the
// neighbours is greatest; the first of equals.
QColor mostDistinct(std::initializer_list<QColor> candidates, std::initializer_list<QColor> neighbours);

// The first candidate that stands out from every neighbour by at least
// wanted; the most distinct one when none does.
QColor firstAtLeast(std::initializer_list<QColor> candidates, std::initializer_list<QColor> neighbours, double wanted);

}  // namespace contrast
