#include "platform/AccessibleEvents.h"

namespace accessibility {

namespace detail {
EventTap tap = nullptr;
}

EventTap setEventTap(EventTap tap)
{
    const EventTap previous = detail::tap;
    detail::tap = tap;
    return previous;
}

void send(QAccessibleEvent& event)
{
    if (detail::tap) detail::tap(&event);
    QAccessible::updateAccessibility(&event);
}

}  // namespace accessibility
