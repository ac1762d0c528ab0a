#include "platform/EmptyTitle.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

#if QT_CONFIG(xcb)
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return found;
}

void writeEmptyTitle(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection() || !window->windowHandle()) return;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(connection);
}
#else
void writeEmptyTitle(QWidget*) {}
#endif

class EmptyTitle : public QObject {
public:
    explicit EmptyTitle(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Qt writes the title as the native window is made (before the
        // window is shown) and on every change; it is written over after.
        const QEvent::Type type = event->type();
        if (watched == window_ && (type == QEvent::Show || type == QEvent::WindowTitleChange) &&
            window_->windowTitle().isEmpty())
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (window_ && window_->windowTitle().isEmpty()) writeEmptyTitle(window_);
                },
                Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> window_;
};

}  // namespace

void keepTitleEmpty(QWidget* window)
{
    new EmptyTitle(window);
}
