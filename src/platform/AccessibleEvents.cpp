/*
 * Passes widget events on to the tap and Qt, and queues notices while the count of open bulk
 * changes is above zero. Tap, count and queue are globals without a lock, shared by every caller.
 */
#include "platform/AccessibleEvents.h"

#include <QPointer>
#include <vector>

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

namespace {

struct Notice {
    QPointer<QObject> object;
    // Tells a notice asked for without an object, which still runs, from one whose object has
    // died: the QPointer is null in both.
    bool hadObject;
    int kind;
    std::function<void()> send;
};

int bulkDepth = 0;
std::vector<Notice> notices;

}  // namespace

BulkChange::BulkChange()
{
    ++bulkDepth;
}

BulkChange::~BulkChange()
{
    if (--bulkDepth > 0) return;
    // A notice may itself ask for one (outside the bulk change: it runs at
    // once), so the list is taken first.
    std::vector<Notice> due;
    due.swap(notices);
    for (const Notice& notice : due)
        if (!notice.hadObject || notice.object) notice.send();
}

bool inBulkChange()
{
    return bulkDepth > 0;
}

void afterBulkChange(QObject* object, int kind, std::function<void()> notice)
{
    if (!inBulkChange()) {
        notice();
        return;
    }
    // The first notice stays and a repeat is dropped, so what it reports must be read when it
    // runs.
    if (object)
        for (const Notice& n : notices)
            if (n.object == object && n.kind == kind) return;
    notices.push_back({object, object != nullptr, kind, std::move(notice)});
}

}  // namespace accessibility
