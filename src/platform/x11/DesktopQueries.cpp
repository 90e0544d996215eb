// The compositing manager owns the selection _NET_WM_CM_S<screen> (EWMH); the button state
// comes from a pointer query, which answers whoever grabs the pointer.
#include "platform/DesktopQueries.h"

#include "platform/x11/XConnection.h"

#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <string>

bool CompositorRunning() {
    xcb_connection_t* connection = AppXConnection();
    if (connection == nullptr) {
        return true;
    }
    const std::string name = "_NET_WM_CM_S" + std::to_string(AppXScreenNumber());
    const xcb_atom_t selection = InternAtom(connection, name.c_str());
    xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
        connection, xcb_get_selection_owner(connection, selection), nullptr);
    const bool owned = reply != nullptr && reply->owner != XCB_NONE;
    std::free(reply);
    return owned;
}

bool LeftButtonHeld(const QWidget* window) {
    xcb_connection_t* connection = AppXConnection();
    if (connection == nullptr) {
        return QGuiApplication::mouseButtons().testFlag(Qt::LeftButton);
    }
    xcb_query_pointer_reply_t* reply = xcb_query_pointer_reply(
        connection, xcb_query_pointer(connection, static_cast<xcb_window_t>(window->winId())),
        nullptr);
    const bool held = reply != nullptr && (reply->mask & XCB_BUTTON_MASK_1) != 0;
    std::free(reply);
    return held;
}
