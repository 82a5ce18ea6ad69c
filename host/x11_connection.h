#pragma once

#include <xcb/xcb.h>

namespace tickvale {

// The X server connection the application draws on; null on any other platform.
xcb_connection_t* x11Connection();

// The atom of name, created when the server does not know it yet; XCB_ATOM_NONE on failure.
xcb_atom_t x11Atom(xcb_connection_t* connection, const char* name);

}  // namespace tickvale
