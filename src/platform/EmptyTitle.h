#pragma once
// A window whose title is empty shows an empty title. Qt hands the window
// system the application's name in place of an empty title; this writes the
// title empty again once the window is shown, and whenever its title changes
// back to empty: the title properties (_NET_WM_NAME, WM_NAME) on X11, the
// toplevel's title under Wayland. The application's name stays what the
// desktop knows the program by (its window class, app id and desktop entry).
// Elsewhere it does nothing.

class QWidget;

void keepTitleEmpty(QWidget* window);
