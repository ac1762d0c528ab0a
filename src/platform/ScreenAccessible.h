#pragma once
// Extents in the pixels of the screen. Assistive technology on X11 (AT-SPI)
// counts screen pixels, but Qt 6.4's AT-SPI bridge hands on
// QAccessibleInterface::rect() as it is, in Qt's logical pixels, and passes
// the points it is asked about on the same way: at a scale factor of 2 a
// screen reader's click and a magnifier following the focus land at half the
// distance from the screen's corner. The program's own accessible interfaces
// (boards, panels, labels, grids and their cells) therefore report their
// extents in screen pixels and read the points they are given as screen
// pixels. Qt's own widgets (buttons, menus, Qt's dialogs) still report
// logical pixels.

#include <QAccessibleWidget>

namespace screenpixels {

// Whether extents need converting: on X11, and on the offscreen platform,
// which stands in for it in the tests. Elsewhere Qt's bridge (or a window
// system without global positions) has the last word.
bool apply();

// A rectangle in global logical pixels as the screen counts it.
QRect fromLogical(const QWidget* widget, const QRect& global);
// A point as the screen counts it, in global logical pixels.
QPoint toLogical(const QWidget* widget, const QPoint& screen);

}  // namespace screenpixels

// A widget as assistive technology sees it, in screen pixels.
class ScreenWidgetAccessible : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    QRect rect() const override;
    // The child widget at a point given in screen pixels.
    QAccessibleInterface* childAt(int x, int y) const override;
};

// Makes Qt build a ScreenWidgetAccessible for every TPanel; the panel's
// constructor calls it, and calls after the first do nothing.
void installPanelAccessibility();
