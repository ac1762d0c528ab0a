#pragma once
// Words for a screen reader that belong to no widget, such as what a key just
// did. From Qt 6.8 they go as Qt's own announcement event. Qt 6.4 has none, and Orca 43 does not speak the name or
// description changes Qt sends (it receives the object, not the text); it
// does speak a notification that appears. So a window gets a status bar and
// a notification that exist for assistive technology only: nothing is shown.
// The status bar hangs from the application rather than the window: Orca
// would read a dialog's title before each notification inside it.

#include <QString>

class QWidget;

namespace accessibility {

// Says text in window's name: Qt's announcement event (Qt 6.8 and later), or
// a new notification holding text appears in the window's status bar (sent
// as ObjectShow), both through the tap. During a bulk change it is said when
// the change ends, after its notices; while window is not the active window
// (a dialog has just closed over it), once it is active again. Nothing
// happens for empty text or when nobody listens.
void announce(QWidget* window, const QString& text);

}  // namespace accessibility
