// Whether the display the toolkit is about to open answers, asked before the
// application object exists: Qt ends a program whose display is missing with
// an abort and a message about reinstalling it, which tells the user nothing.
#pragma once

#include <string>

struct DisplayVerdict {
    // One line for the user: what is wrong and what to do; empty when a
    // display answers (or the platform asked for is neither X11 nor Wayland).
    std::string problem;
    // When the platform was left to Qt and only one of the X11 and Wayland
    // displays answers, that one ("xcb" or "wayland"), so that Qt does not
    // try the other; empty otherwise.
    std::string platform;
};

// Reads QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY and XDG_RUNTIME_DIR and
// opens (then closes) each display the toolkit could use.
DisplayVerdict checkDisplay();
