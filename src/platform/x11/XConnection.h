// The application's own X connection, for the few window-system requests Qt has no API for.
#pragma once

#include <xcb/xcb.h>

// Qt's connection to the X server; null when the application does not run on X (offscreen,
// Wayland).
xcb_connection_t* AppXConnection();
// The atom of the name, or XCB_ATOM_NONE when the server does not answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);
// The number of the X screen that the application's display names (":0.1" is screen 1).
int AppXScreenNumber();
