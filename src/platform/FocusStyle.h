#pragma once
// A focus indicator that low vision can find in every theme. The desktop's
// style marks a focused push button and text field by a frame in a shade of
// the highlight colour, which a dark theme leaves at 2.4:1 against the window.
// This style keeps the desktop's style for everything and rings a focused
// push button, and a focused one-line text field, with 2 pixels along their
// edge in a palette colour that stands out by at least 3:1 from the window
// around them and from their own face: the highlight colour where it does,
// else the text colour. The grids ring their selected cell themselves
// (controls/ULogigram.h).

class QColor;
class QPainter;
class QPalette;
class QRect;

namespace focusstyle {

// The ring's width in pixels, and the contrast it keeps.
constexpr int RingWidth = 2;
constexpr double MinContrast = 3.0;

// Fills the ring: RingWidth pixels along the inside of r (less in a
// smaller r).
void drawRing(QPainter& painter, const QRect& r, const QColor& colour);

// The ring's colour on a push button, or on a text field (whose face is the
// palette's Base), of palette.
QColor ringColour(const QPalette& palette, bool textField);

// Makes the application's style ring focused buttons and text fields; calls
// after the first do nothing.
void install();

}  // namespace focusstyle
