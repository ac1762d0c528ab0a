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
#include <functional>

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

// A bulk change (a Load, Undo's emptying and replay) changes hundreds of
// cells and labels at once. Sent one by one, their events flood the screen
// reader, which then drops events (the announcement of what happened among
// them) and may lose its place. While a BulkChange lives, the widgets hold
// their events back and ask for one notice per thing that changed (a grid,
// a label) instead; the notices go when the outermost BulkChange ends, in
// the order first asked for.
class BulkChange {
public:
    BulkChange();
    ~BulkChange();
    BulkChange(const BulkChange&) = delete;
    BulkChange& operator=(const BulkChange&) = delete;
};

// Whether a bulk change is going on.
bool inBulkChange();

// During a bulk change: notice runs when it ends, once for each object and
// kind however often asked (nothing runs if the object has gone by then).
// An object of null asks for a notice of its own every time. Outside a bulk
// change, notice runs at once.
void afterBulkChange(QObject* object, int kind, std::function<void()> notice);

}  // namespace accessibility
