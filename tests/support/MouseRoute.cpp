/*
 * Sends mouse actions to a widget directly or through its window, as the global route says. press,
 * release, click and moveOver all end in mouse, which fills in a missing point and converts it for
 * the window.
 */
#include "MouseRoute.h"

#include <QWidget>
#include <QWindow>

Route route = Route::Widget;
const QLatin1String WindowTag(" (window)");

void pickRouteFromDataTag()
{
    route = QLatin1String(QTest::currentDataTag()).endsWith(WindowTag) ? Route::Window : Route::Widget;
}

QPoint visibleCentre(const QWidget* widget)
{
    QRect shown = widget->rect();
    // The parent's area is moved into the widget's coordinates first. A widget 100 wide at x = 160
    // in a parent 200 wide shows 0 to 39, so the centre is at x = 19.
    if (const QWidget* parent = widget->parentWidget(); parent && !widget->isWindow())
        shown &= QRect(widget->mapFromParent(QPoint(0, 0)), parent->size());
    return shown.center();
}

void mouse(QTest::MouseAction action, QWidget* widget, Qt::MouseButton button, QPoint at)
{
    // A null point is (0, 0), so that corner itself can't be aimed at.
    if (at.isNull()) at = visibleCentre(widget);
    // One QTest call for either route: it takes a widget or a window alike.
    if (route == Route::Widget) {
        QTest::mouseEvent(action, widget, button, Qt::NoModifier, at);
        return;
    }
    QWindow* window = widget->window()->windowHandle();
    QTest::mouseEvent(action, window, button, Qt::NoModifier, widget->mapTo(widget->window(), at));
}

void press(QWidget* widget, Qt::MouseButton button, QPoint at)
{
    mouse(QTest::MousePress, widget, button, at);
}

void release(QWidget* widget, Qt::MouseButton button, QPoint at)
{
    mouse(QTest::MouseRelease, widget, button, at);
}

void click(QWidget* widget, Qt::MouseButton button)
{
    mouse(QTest::MouseClick, widget, button, {});
}

void moveOver(QWidget* target, QPoint at)
{
    mouse(QTest::MouseMove, target, Qt::NoButton, at);
}
