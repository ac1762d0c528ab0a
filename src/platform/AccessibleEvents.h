#pragma once
// Accessibility events from the program's own widgets. Building one costs
// more than the change it reports (Qt makes the widget's accessible interface
// to address it), so widgets ask listening() first and build nothing while no
// assistive technology is active.
//
// A tap sees every event the widgets send, whether or not assistive
// technology is active: Qt offers no public way to activate itself without a
// screen reader, so tests listen through the tap.

#include <QAccessible>

namespace accessibility {

using EventTap = void (*)(QAccessibleEvent* event);

// Installs tap (nullptr removes it); returns the one it replaces.
EventTap setEventTap(EventTap tap);

namespace detail {
extern EventTap tap;
}

// Whether anyone listens: assistive technology or a tap.
inline bool listening()
{
    return detail::tap || QAccessible::isActive();
}

// Hands event to the tap, if any, and to Qt, which passes it on to
// assistive technology when that is active.
void send(QAccessibleEvent& event);

}  // namespace accessibility
