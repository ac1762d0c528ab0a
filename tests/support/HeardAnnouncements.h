#pragma once
// The words the program announces to a screen reader (platform/
// Announcement.h), heard at the accessibility tap for the recorder's
// lifetime.

#include <QStringList>

#include "platform/AccessibleEvents.h"

class HeardAnnouncements {
public:
    HeardAnnouncements();
    ~HeardAnnouncements();
    HeardAnnouncements(const HeardAnnouncements&) = delete;
    HeardAnnouncements& operator=(const HeardAnnouncements&) = delete;

    // The words announced so far, in order.
    QStringList words() const;

private:
    accessibility::EventTap previous_;
};
