/*
 * Converts between Qt's logical coordinates and screen pixels for accessible widgets. Extents go
 * out through rect(), which scales the base class's rectangle; points come in through childAt(),
 * which converts them before Qt's hit testing. Both directions measure from the corner of the
 * widget's screen and change nothing where apply() is false.
 */
#include "platform/ScreenAccessible.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace screenpixels {

namespace {

// The screen's corner stays where it is; distances from it scale.
QPoint scaled(QPoint point, QPoint origin, qreal factor)
{
    return origin + QPoint(int(std::lround((point.x() - origin.x()) * factor)),
                           int(std::lround((point.y() - origin.y()) * factor)));
}

}  // namespace

bool apply()
{
    // Read once and kept, so the first call must come after the application object exists.
    static const bool x11 = QGuiApplication::platformName() == QLatin1String("xcb") ||
                            QGuiApplication::platformName() == QLatin1String("offscreen");
    return x11;
}

QRect fromLogical(const QWidget* widget, const QRect& global)
{
    const QScreen* screen = widget ? widget->screen() : nullptr;
    if (!apply() || !screen || global.isNull()) return global;
    const QPoint origin = screen->geometry().topLeft();
    const qreal factor = screen->devicePixelRatio();
    // The far corner is scaled as the edge just past the rectangle, so neighbours still meet after
    // rounding: at factor 1.5 from origin 0, x 1 to 3 becomes 2 to 5, and a neighbour at 4 starts
    // at 6.
    return QRect(scaled(global.topLeft(), origin, factor),
                 scaled(global.topLeft() + QPoint(global.width(), global.height()), origin, factor) - QPoint(1, 1));
}

QPoint toLogical(const QWidget* widget, const QPoint& point)
{
    const QScreen* screen = widget ? widget->screen() : nullptr;
    if (!apply() || !screen) return point;
    const QPoint origin = screen->geometry().topLeft();
    const qreal factor = screen->devicePixelRatio();
    // Rounds down to the logical pixel that covers the point: at factor 2, 4 and 5 both give 2.
    return origin + QPoint(int(std::floor((point.x() - origin.x()) / factor)),
                           int(std::floor((point.y() - origin.y()) / factor)));
}

}  // namespace screenpixels

QRect ScreenWidgetAccessible::rect() const
{
    return screenpixels::fromLogical(widget(), QAccessibleWidget::rect());
}

QAccessibleInterface* ScreenWidgetAccessible::childAt(int x, int y) const
{
    if (!screenpixels::apply()) return QAccessibleWidget::childAt(x, y);
    QWidget* self = widget();
    const QPoint local = self->mapFromGlobal(screenpixels::toLogical(self, QPoint(x, y)));
    if (!self->rect().contains(local)) return nullptr;
    // This finds the deepest widget; the climb ends at the direct child, or at null.
    QWidget* hit = self->childAt(local);
    while (hit && hit->parentWidget() != self) hit = hit->parentWidget();
    return hit && hit->isVisible() ? QAccessible::queryAccessibleInterface(hit) : nullptr;
}

namespace {

QAccessibleInterface* panelFactory(const QString& className, QObject* object)
{
    // As Qt presents a frame.
    if (className == QLatin1String("TPanel") && object && object->isWidgetType())
        return new ScreenWidgetAccessible(static_cast<QWidget*>(object), QAccessible::Border);
    // Null leaves the object to other factories.
    return nullptr;
}

}  // namespace

void installPanelAccessibility()
{
    static const bool installed = (QAccessible::installFactory(panelFactory), true);
    Q_UNUSED(installed);
}
