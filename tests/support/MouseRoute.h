#pragma once
// How a test's mouse events reach a board: sent straight to the widget they
// are aimed at, or given to the window system layer of the board's window,
// which (as under X) hands moves and the release to the widget that was
// pressed. A test runs each data row both ways: newRows() adds a row per
// route, and the test's init() calls pickRouteFromDataTag().

#include <QPoint>
#include <QTest>

enum class Route { Widget, Window };

// The route the helpers below take.
extern Route route;

// The tag that marks a data row's window-route twin.
extern const QLatin1String WindowTag;

// Sets route from the current data row's tag.
void pickRouteFromDataTag();

// A data row for each route.
void newRows(const char* name, const auto&... values)
{
    (QTest::newRow(name) << ... << values);
    (QTest::newRow(qPrintable(QString::fromLatin1(name) + WindowTag)) << ... << values);
}

// The middle of the part of a widget that its parent does not cut off: a
// label with a long caption reaches past the edge of its panel.
QPoint visibleCentre(const QWidget* widget);

// A mouse action at a point of widget (its visible centre when at is null),
// by the current route.
void mouse(QTest::MouseAction action, QWidget* widget, Qt::MouseButton button, QPoint at);
void press(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = {});
void release(QWidget* widget, Qt::MouseButton button = Qt::LeftButton, QPoint at = {});
void click(QWidget* widget, Qt::MouseButton button = Qt::LeftButton);
void moveOver(QWidget* target, QPoint at = {});
