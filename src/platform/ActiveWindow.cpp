#include "platform/ActiveWindow.h"

#include <QApplication>
#include <QWidget>
#include <QWindow>

void reactivateAfterDialog(QWidget* parent)
{
    if (!parent) return;
    QWidget* window = parent->window();
    if (QApplication::activeWindow() == window || QApplication::activePopupWidget()) return;
    if (!window->windowHandle() || QGuiApplication::focusWindow() != window->windowHandle()) return;
    // Qt 6.5 deprecates this call for QWidget::activateWindow(), which does
    // nothing here: the window system already counts the window as active.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    QApplication::setActiveWindow(window);
    QT_WARNING_POP
}
