#pragma once
// A window whose title is empty shows an empty title. Qt hands the window
// system the application's name in place of an empty title; on X11 this
// writes the title properties (_NET_WM_NAME, WM_NAME) empty again once the
// window exists, and whenever its title changes back to empty. The
// application's name stays what the desktop knows the program by (its window
// class and desktop entry). Elsewhere it does nothing.

class QWidget;

void keepTitleEmpty(QWidget* window);
