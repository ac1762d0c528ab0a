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
    if (const QWidget* parent = widget->parentWidget(); parent && !widget->isWindow())
        shown &= QRect(widget->mapFromParent(QPoint(0, 0)), parent->size());
    return shown.center();
}

void mouse(QTest::MouseAction action, QWidget* widget, Qt::MouseButton button, QPoint at)
{
    if (at.isNull()) at = visibleCentre(widget);
    if (route == Route::Widget) {
        switch (action) {
            case QTest::MousePress:
                QTest::mousePress(widget, button, Qt::NoModifier, at);
                break;
            case QTest::MouseRelease:
                QTest::mouseRelease(widget, button, Qt::NoModifier, at);
                break;
            case QTest::MouseClick:
                QTest::mouseClick(widget, button, Qt::NoModifier, at);
                break;
            default:
                QTest::mouseMove(widget, at);
                break;
        }
        return;
    }
    QWindow* window = widget->window()->windowHandle();
    const QPoint inWindow = widget->mapTo(widget->window(), at);
    switch (action) {
        case QTest::MousePress:
            QTest::mousePress(window, button, Qt::NoModifier, inWindow);
            break;
        case QTest::MouseRelease:
            QTest::mouseRelease(window, button, Qt::NoModifier, inWindow);
            break;
        case QTest::MouseClick:
            QTest::mouseClick(window, button, Qt::NoModifier, inWindow);
            break;
        default:
            QTest::mouseMove(window, inWindow);
            break;
    }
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
