#include "host/window_activation.h"

#include <QGuiApplication>
#include <QWindow>

#include "host/x11_connection.h"

namespace tickvale {
namespace {

// A startup-notification message: sent to the root window in pieces of twenty bytes, the
// first under _NET_STARTUP_INFO_BEGIN, and ended by a NUL byte.
void sendStartupMessage(xcb_connection_t* connection, xcb_window_t sender, xcb_window_t root,
                        const QByteArray& message) {
  const xcb_atom_t begin = x11Atom(connection, "_NET_STARTUP_INFO_BEGIN");
  const xcb_atom_t more = x11Atom(connection, "_NET_STARTUP_INFO");
  const QByteArray bytes = message + '\0';
  for (qsizetype offset = 0; offset < bytes.size(); offset += 20) {
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 8;
    event.window = sender;
    event.type = offset == 0 ? begin : more;
    const QByteArray piece = bytes.mid(offset, 20);
    std::memcpy(event.data.data8, piece.constData(), static_cast<size_t>(piece.size()));
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE,
                   reinterpret_cast<const char*>(&event));
  }
}

QByteArray quotedValue(const QString& value) {
  QByteArray quoted;
  for (const char c : value.toUtf8()) {
    if (c == '"' || c == '\\' || c == ' ') quoted += '\\';
    quoted += c;
  }
  return quoted;
}

// Tells the window manager which launch this window answers, and ends that launch's feedback.
void completeX11Startup(QWindow& window, const QString& startupId) {
  xcb_connection_t* connection = x11Connection();
  if (!connection) return;
  const auto id = static_cast<xcb_window_t>(window.winId());
  const QByteArray value = startupId.toUtf8();
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, x11Atom(connection, "_NET_STARTUP_ID"),
                      x11Atom(connection, "UTF8_STRING"), 8, static_cast<uint32_t>(value.size()),
                      value.constData());
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  sendStartupMessage(connection, id, root, "remove: ID=" + quotedValue(startupId));
  xcb_flush(connection);
}

}  // namespace

QString activationTokenFromEnvironment() {
  const QString wayland = qEnvironmentVariable("XDG_ACTIVATION_TOKEN");
  return wayland.isEmpty() ? qEnvironmentVariable("DESKTOP_STARTUP_ID") : wayland;
}

void prepareActivation(QWindow& window, const QString& token) {
  if (token.isEmpty()) return;
  const QString platform = QGuiApplication::platformName();
  if (platform.startsWith(u"wayland")) {
    // The Wayland platform takes the token from here in its next activation request.
    qputenv("XDG_ACTIVATION_TOKEN", token.toUtf8());
  } else if (platform == u"xcb") {
    completeX11Startup(window, token);
  }
}

}  // namespace tickvale
