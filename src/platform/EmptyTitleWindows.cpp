#include <windows.h>

#include <QWidget>

#include "platform/EmptyTitleWrite.h"

void writeEmptyTitle(QWidget* window)
{
    // The offscreen platform used by the tests has no native window.
    if (!window->windowHandle() || !window->testAttribute(Qt::WA_WState_Created)) return;
    ::SetWindowTextW(reinterpret_cast<HWND>(window->winId()), L"");
}
