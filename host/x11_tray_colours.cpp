/*
 * Finds the window that manages the system tray and reads the icon colour from a property on it.
 * Each step that yields nothing ends in no colour, and both server replies are freed here after
 * their values are copied out.
 */
#include "host/x11_tray_colours.h"

#include <cstdlib>

#include "host/x11_connection.h"

namespace tickvale {
namespace {

// The tray manager is whichever window owns the tray selection; XCB_NONE when nobody does.
xcb_window_t trayManager(xcb_connection_t* connection) {
  const xcb_atom_t selection = x11Atom(connection, "_NET_SYSTEM_TRAY_S0");
  if (selection == XCB_ATOM_NONE) return XCB_NONE;
  xcb_get_selection_owner_reply_t* reply = xcb_get_selection_owner_reply(
      connection, xcb_get_selection_owner(connection, selection), nullptr);
  const xcb_window_t owner = reply ? reply->owner : xcb_window_t{XCB_NONE};
  std::free(reply);
  return owner;
}

}  // namespace

std::optional<QColor> x11TrayForeground() {
  xcb_connection_t* connection = x11Connection();
  if (!connection) return std::nullopt;
  const xcb_window_t manager = trayManager(connection);
  if (manager == XCB_NONE) return std::nullopt;
  // Twelve cardinals: foreground, error, warning and success, each red, green, blue in 16 bits.
  xcb_get_property_reply_t* reply = xcb_get_property_reply(
      connection,
      xcb_get_property(connection, 0, manager, x11Atom(connection, "_NET_SYSTEM_TRAY_COLORS"),
                       XCB_ATOM_CARDINAL, 0, 12),
      nullptr);
  std::optional<QColor> foreground;
  // The length is in bytes: 12 covers three 32-bit values, so a property holding the foreground
  // alone is enough.
  if (reply && reply->format == 32 && xcb_get_property_value_length(reply) >= 12) {
    const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
    foreground =
        QColor::fromRgba64(static_cast<quint16>(values[0]), static_cast<quint16>(values[1]),
                           static_cast<quint16>(values[2]));
  }
  std::free(reply);
  return foreground;
}

}  // namespace tickvale
