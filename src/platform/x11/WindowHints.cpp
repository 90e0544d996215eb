// _NET_WM_STATE hints set through the application's own X connection. Qt merges the states
// it sets itself on mapping with those already on the window, so these survive the show.
#include "platform/WindowHints.h"

#include "platform/x11/XConnection.h"

#include <QWidget>

void KeepOffTaskbar(QWidget* window) {
    xcb_connection_t* connection = AppXConnection();
    if (connection == nullptr) {
        return;
    }
    static const xcb_atom_t state = InternAtom(connection, "_NET_WM_STATE");
    static const xcb_atom_t states[] = {InternAtom(connection, "_NET_WM_STATE_SKIP_TASKBAR"),
                                        InternAtom(connection, "_NET_WM_STATE_SKIP_PAGER")};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE,
                        static_cast<xcb_window_t>(window->winId()), state, XCB_ATOM_ATOM, 32, 2,
                        states);
    xcb_flush(connection);
}
