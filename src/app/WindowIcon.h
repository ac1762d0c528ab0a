#pragma once
// The icon every window of the program shows in its title bar and in window
// switchers: the desktop entry's own icon.

#include <QIcon>

// Drawn from the scalable icon built into the program at the sizes window
// managers use, so that it needs no image plugin and no installed icon theme.
QIcon windowIcon();
