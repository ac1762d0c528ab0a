/*
 * Collects the announced texts in one list for the whole file, since the tap is a free function
 * with no recorder to store them in. The constructor installs the tap and empties the list; the
 * destructor puts the former tap back, so nested recorders must end in reverse order.
 */
#include "HeardAnnouncements.h"

namespace {

QStringList heard;

void hear(QAccessibleEvent* event)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    if (event->type() == QAccessible::Announcement) {
        heard << static_cast<QAccessibleAnnouncementEvent*>(event)->message();
        return;
    }
#endif
    // Before Qt 6.8: a notification that belongs to no widget appears.
    if (event->type() != QAccessible::ObjectShow || event->object()) return;
    if (QAccessibleInterface* iface = event->accessibleInterface(); iface && iface->role() == QAccessible::Notification)
        heard << iface->text(QAccessible::Name);
}

}  // namespace

HeardAnnouncements::HeardAnnouncements() : previous_(accessibility::setEventTap(hear))
{
    heard.clear();
}

HeardAnnouncements::~HeardAnnouncements()
{
    accessibility::setEventTap(previous_);
}

QStringList HeardAnnouncements::words() const
{
    return heard;
}
