#pragma once
// Two desktop themes the program must stay readable in, for the screenshot
// tool and the tests: a dark one (as GNOME's Adwaita dark or KDE's Breeze
// dark give it: a Mid barely apart from Base) and a high-contrast one (white
// on black, as the desktops' high-contrast themes give it).

#include <QPalette>
#include <QString>

QPalette darkPalette();
QPalette highContrastPalette();

// "dark" or "high-contrast"; false for any other name.
bool paletteNamed(const QString& name, QPalette& palette);
