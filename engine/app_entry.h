#pragma once

#include <QString>

class QQuickView;

namespace tickvale {

class MethodChannel;

// The name of the one channel between App and the host.
inline const QString kHostChannelName = QStringLiteral("org.tickvale/macos");

// What the host hands App's entry: App's end of the channel and the window whose QML content
// App fills. Both outlive everything App creates on them.
struct EngineContext {
  MethodChannel& channel;
  QQuickView& window;
};

// App's one exported entry; it returns at once and does the rest on the event loop.
void startApp(EngineContext context);

}  // namespace tickvale
