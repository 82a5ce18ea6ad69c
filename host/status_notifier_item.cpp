/*
 * Publishes an icon, title and tooltip as bus properties and announces changes with the New…
 * signals, after which a panel reads the properties again. Registration with the watcher is tried
 * once at construction and again at each new owner of its name. Calls from the panel arrive in the
 * slots, which turn them into Qt signals. An activation token is stored when it arrives and handed
 * out once, to whichever click or menu choice takes it first.
 */
#include "host/status_notifier_item.h"

#include <QDBusMessage>
#include <QDBusMetaType>
#include <QImage>
#include <QPoint>
#include <QtEndian>

#include "host/desktop_id.h"

namespace tickvale {
namespace {

const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
constexpr int kImageSizes[] = {16, 22, 24, 32, 48, 64};

void registerTypes() {
  // The static initialiser runs once per process, however many items are made.
  static const bool registered = [] {
    qDBusRegisterMetaType<StatusNotifierImage>();
    qDBusRegisterMetaType<StatusNotifierImages>();
    qDBusRegisterMetaType<StatusNotifierToolTip>();
    return true;
  }();
  Q_UNUSED(registered);
}

}  // namespace

// Fields go out in the order of the (iiay) signature, and the reading operator below must keep the
// same order.
QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierImage& image) {
  argument.beginStructure();
  argument << image.width << image.height << image.pixels;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierImage& image) {
  argument.beginStructure();
  argument >> image.width >> image.height >> image.pixels;
  argument.endStructure();
  return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const StatusNotifierToolTip& toolTip) {
  argument.beginStructure();
  argument << toolTip.iconName << toolTip.images << toolTip.title << toolTip.description;
  argument.endStructure();
  return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, StatusNotifierToolTip& toolTip) {
  argument.beginStructure();
  argument >> toolTip.iconName >> toolTip.images >> toolTip.title >> toolTip.description;
  argument.endStructure();
  return argument;
}

StatusNotifierItem::StatusNotifierItem(QDBusConnection bus, const QString& menuPath,
                                       QObject* parent)
    : QObject(parent),
      _bus(std::move(bus)),
      _menuPath(menuPath),
      _watcher(kWatcherService, _bus, QDBusServiceWatcher::WatchForOwnerChange) {
  // QtDBus can marshal the image and tooltip properties only once their types are known, so this
  // precedes publishing the object.
  registerTypes();
  _published = _bus.registerObject(kPath, this, QDBusConnection::ExportScriptableContents);
  connect(&_watcher, &QDBusServiceWatcher::serviceOwnerChanged, this,
          [this](const QString&, const QString&, const QString& newOwner) {
            // An empty new owner means the watcher has left, so there is nobody to register with
            // until the next change.
            if (!newOwner.isEmpty()) registerWithWatcher();
          });
  // The service watcher reports changes only; a panel that is already running is reached by this
  // call.
  registerWithWatcher();
}

StatusNotifierItem::~StatusNotifierItem() {
  if (_published) _bus.unregisterObject(kPath);
}

QString StatusNotifierItem::id() const { return kDesktopId; }

void StatusNotifierItem::setIcon(const QIcon& icon) {
  _icon = icon;
  _images = imagesOf(icon);
  emit NewIcon();
  // The tooltip carries the icon's name and images too, so a new icon changes it even when its
  // text stays the same.
  emit NewToolTip();
}

void StatusNotifierItem::setTitle(const QString& title) {
  if (title == _title) return;
  _title = title;
  emit NewTitle();
}

void StatusNotifierItem::setToolTip(const QString& text) {
  if (text == _toolTip) return;
  _toolTip = text;
  emit NewToolTip();
}

StatusNotifierImages StatusNotifierItem::imagesOf(const QIcon& icon) {
  StatusNotifierImages images;
  for (const int size : kImageSizes) {
    const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
    if (image.isNull()) continue;
    // Sized by the image, as a pixmap may differ from the size asked for: 22 by 22 pixels take
    // 1936 bytes. The loop below fills every one, so they start uninitialised.
    QByteArray pixels(image.width() * image.height() * 4, Qt::Uninitialized);
    auto* out = reinterpret_cast<quint32*>(pixels.data());
    for (int y = 0; y < image.height(); ++y) {
      const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
      // ARGB32 pixels are integers in host byte order; 0xFF102030 has to leave as the bytes FF 10
      // 20 30 on every machine.
      for (int x = 0; x < image.width(); ++x) *out++ = qToBigEndian(row[x]);
    }
    images.append({image.width(), image.height(), pixels});
  }
  return images;
}

void StatusNotifierItem::Activate(int, int) { emit activated(takeActivationToken()); }

void StatusNotifierItem::SecondaryActivate(int x, int y) { Activate(x, y); }

void StatusNotifierItem::ContextMenu(int x, int y) { emit contextMenuRequested(QPoint(x, y)); }

void StatusNotifierItem::Scroll(int, const QString&) {}

void StatusNotifierItem::ProvideXdgActivationToken(const QString& token) {
  _activationToken = token;
}

void StatusNotifierItem::registerWithWatcher() {
  if (!_published) return;
  QDBusMessage call = QDBusMessage::createMethodCall(kWatcherService, kWatcherPath, kWatcherService,
                                                     QStringLiteral("RegisterStatusNotifierItem"));
  // Sending must not make the bus launch a watcher on a desktop that runs none.
  call.setAutoStartService(false);
  call << _bus.baseService();
  // No answer is awaited: a watcher that is not there yet registers the item when it comes.
  _bus.send(call);
}

}  // namespace tickvale
