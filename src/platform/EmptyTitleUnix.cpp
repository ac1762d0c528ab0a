/*
 * Empties the native title by going past Qt to the window system. writeEmptyTitle() tries X11
 * first; a false result, meaning there is no X11 connection or no X11 support was built in, sends
 * it on to the Wayland route. Both routes end in a flush, since their requests are otherwise held
 * in a client-side buffer.
 */
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client-core.h>

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>

#include "platform/EmptyTitleWrite.h"

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>

#include <cstdlib>
#endif

namespace {

#if QT_CONFIG(xcb)
xcb_atom_t atom(xcb_connection_t* connection, const char* name)
{
    // The 0 asks the server to create the atom if it does not exist yet.
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, quint16(qstrlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t found = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    // The reply is allocated by xcb and owned by the caller; free() accepts the null of a failed
    // request.
    std::free(reply);
    return found;
}

bool writeEmptyX11Title(QWidget* window)
{
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return false;
    xcb_connection_t* connection = x11->connection();
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t netWmName = atom(connection, "_NET_WM_NAME");
    const xcb_atom_t utf8 = atom(connection, "UTF8_STRING");
    // Without both atoms the UTF-8 property is skipped, but the older WM_NAME below is still
    // written.
    if (netWmName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE)
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netWmName, utf8, 8, 0, "");
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, "");
    xcb_flush(connection);
    return true;
}
#else
bool writeEmptyX11Title(QWidget*)
{
    return false;
}
#endif

// Under Wayland the title is a request on the window's xdg_toplevel, which
// Qt's Wayland back end hands out by name; set_title is that interface's
// request number 2 in the xdg-shell protocol (after destroy and set_parent).
void writeEmptyWaylandTitle(QWidget* window)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    // The platform name is checked before the Wayland resources are asked for and cast to their
    // types.
    if (!native || !QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) return;
    auto* toplevel = static_cast<wl_proxy*>(native->nativeResourceForWindow("xdg_toplevel", window->windowHandle()));
    auto* display = static_cast<wl_display*>(native->nativeResourceForIntegration("display"));
    if (!toplevel || !display) return;
    constexpr quint32 setTitle = 2;
    // The null interface says that the request creates no new object.
    wl_proxy_marshal_flags(toplevel, setTitle, nullptr, wl_proxy_get_version(toplevel), 0, "");
    wl_display_flush(display);
}

}  // namespace

void writeEmptyTitle(QWidget* window)
{
    // Before the native window exists there is nothing to write on, and winId() would force its
    // creation.
    if (!window->windowHandle()) return;
    if (!writeEmptyX11Title(window)) writeEmptyWaylandTitle(window);
}
