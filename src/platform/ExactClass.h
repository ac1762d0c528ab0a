#pragma once
// Where one handler serves both plain and rotated labels, the label's exact
// class chooses the route: a rotated label derives from the plain one, so a
// cast or inherits() would take it for a plain label.

#include <QMetaObject>
#include <QObject>

// True when object's class is exactly cls, not a class derived from it.
inline bool isExactly(const QObject* object, const QMetaObject& cls)
{
    return object->metaObject() == &cls;
}
