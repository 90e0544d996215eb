// Prints one line "PID WINDOW SECONDS" for every window that gets mapped on the X display: PID
// from the window's _NET_WM_PID, WINDOW its id and SECONDS the monotonic clock when the map was
// seen, so that a start-up benchmark can time exec -> icon mapped without polling. Prints
// "ready" first.
//
// Every newly created window is watched for its own map (a tray icon is mapped inside the
// tray's embedder window, not as a child of the root).
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

double Now() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, std::strlen(name), name),
                              nullptr),
        &std::free);
    return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

long WindowPid(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom) {
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, window, pidAtom, XCB_ATOM_CARDINAL, 0, 1),
            nullptr),
        &std::free);
    if (!reply || xcb_get_property_value_length(reply.get()) < 4) {
        return 0;
    }
    return *static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
}

void Report(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t pidAtom, double at) {
    std::printf("%ld %u %.6f\n", WindowPid(connection, window, pidAtom), window, at);
    std::fflush(stdout);
}

} // namespace

int main() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "map_clock: cannot open the display\n");
        return 1;
    }
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_atom_t pidAtom = Atom(connection, "_NET_WM_PID");
    const uint32_t rootMask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootMask);
    xcb_flush(connection);
    std::printf("ready\n");
    std::fflush(stdout);

    while (xcb_generic_event_t* event = xcb_wait_for_event(connection)) {
        const double at = Now();
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto window = reinterpret_cast<xcb_create_notify_event_t*>(event)->window;
            const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
            xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &mask);
            // A map that came before the watch began is reported as seen now.
            std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)> state(
                xcb_get_window_attributes_reply(
                    connection, xcb_get_window_attributes(connection, window), nullptr),
                &std::free);
            if (state && state->map_state != XCB_MAP_STATE_UNMAPPED) {
                Report(connection, window, pidAtom, at);
            }
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
            if (map->event == map->window) { // the window's own notice, not its parent's
                Report(connection, map->window, pidAtom, at);
            }
            break;
        }
        default:
            break;
        }
        std::free(event);
    }
    return 0;
}
