/*
 * Builds two widget palettes, each from its own table of twelve colours, and hands them out by
 * name. Both tables go through paletteOf(), which spreads the twelve over the palette's roles, so
 * the themes differ in colours but not in which roles share one. Nothing is cached: each call
 * makes a new palette.
 */
#include "Palettes.h"

namespace {

// The initializers below name these fields and must keep this order; a field left out would be an
// invalid QColor.
struct Roles {
    QColor window, windowText, base, text, button, highlight, highlightedText, light, midlight, mid, dark, shadow;
};

QPalette paletteOf(const Roles& r)
{
    // Light is passed twice: the seventh argument is BrightText. The colours apply to all colour
    // groups, so disabled widgets look like enabled ones.
    QPalette p(r.windowText, r.button, r.light, r.dark, r.mid, r.text, r.light, r.base, r.window);
    // The constructor has no parameters for the roles from here on.
    p.setColor(QPalette::Midlight, r.midlight);
    p.setColor(QPalette::Shadow, r.shadow);
    p.setColor(QPalette::ButtonText, r.windowText);
    p.setColor(QPalette::Highlight, r.highlight);
    p.setColor(QPalette::HighlightedText, r.highlightedText);
    // Alternate rows take the window colour: 0x35 against 0x2d in the dark palette, no difference
    // in the black one.
    p.setColor(QPalette::AlternateBase, r.window);
    p.setColor(QPalette::ToolTipBase, r.base);
    p.setColor(QPalette::ToolTipText, r.text);
    return p;
}

}  // namespace

QPalette darkPalette()
{
    return paletteOf({.window = QColor(0x35, 0x35, 0x35),
                      .windowText = QColor(0xee, 0xee, 0xec),
                      .base = QColor(0x2d, 0x2d, 0x2d),
                      .text = QColor(0xee, 0xee, 0xec),
                      .button = QColor(0x35, 0x35, 0x35),
                      .highlight = QColor(0x15, 0x53, 0x9e),
                      .highlightedText = QColor(0xff, 0xff, 0xff),
                      .light = QColor(0x4a, 0x4a, 0x4a),
                      .midlight = QColor(0x3e, 0x3e, 0x3e),
                      .mid = QColor(0x30, 0x30, 0x30),
                      .dark = QColor(0x23, 0x23, 0x23),
                      .shadow = QColor(0x14, 0x14, 0x14)});
}

QPalette highContrastPalette()
{
    // Dark and Shadow are white here, since edges drawn in a dark colour would vanish on black.
    return paletteOf({.window = QColor(0x00, 0x00, 0x00),
                      .windowText = QColor(0xff, 0xff, 0xff),
                      .base = QColor(0x00, 0x00, 0x00),
                      .text = QColor(0xff, 0xff, 0xff),
                      .button = QColor(0x00, 0x00, 0x00),
                      .highlight = QColor(0x1a, 0xeb, 0xff),
                      .highlightedText = QColor(0x00, 0x00, 0x00),
                      .light = QColor(0xff, 0xff, 0xff),
                      .midlight = QColor(0xc0, 0xc0, 0xc0),
                      .mid = QColor(0x80, 0x80, 0x80),
                      .dark = QColor(0xff, 0xff, 0xff),
                      .shadow = QColor(0xff, 0xff, 0xff)});
}

// The match is exact, so "Dark" gives false; palette is then left as it was.
bool paletteNamed(const QString& name, QPalette& palette)
{
    if (name == QLatin1String("dark"))
        palette = darkPalette();
    else if (name == QLatin1String("high-contrast"))
        palette = highContrastPalette();
    else
        return false;
    return true;
}
