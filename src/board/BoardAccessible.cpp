/*
 * Has Qt describe a TBoard widget to assistive technology as a dialog, through a factory that
 * declines other objects.
 */
#include "board/BoardAccessible.h"

#include <QWidget>

#include "platform/ScreenAccessible.h"

namespace {

QAccessibleInterface* boardFactory(const QString& className, QObject* object)
{
    // Qt retries with base class names, so classes derived from TBoard match too.
    if (className == QLatin1String("TBoard") && object && object->isWidgetType())
        return new ScreenWidgetAccessible(static_cast<QWidget*>(object), QAccessible::Dialog);
    return nullptr;
}

}  // namespace

void installBoardAccessibility()
{
    static const bool installed = (QAccessible::installFactory(boardFactory), true);
    Q_UNUSED(installed);
}
