#pragma once

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

class QKeyEvent;
class QQuickWindow;

namespace tickvale {

class HomeScreenState;

// The home screen's key handler, which sees every key before the focused control does: Escape
// goes back one step, and typing while no text field has focus composes a reminder. A key held
// down acts once; its repeats are swallowed until it is released.
class GlobalKeys : public QObject {
  Q_OBJECT

 public:
  // One key event as the handler needs it.
  struct Key {
    bool press = true;
    bool autoRepeat = false;
    // The physical key: the scan code, or the key code where there is none.
    quint32 physical = 0;
    int key = 0;
    QString text{};
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    bool textFieldFocused = false;
  };

  explicit GlobalKeys(HomeScreenState& screen, QObject* parent = nullptr);

  // Watches the window's keys from now on.
  void attachTo(QQuickWindow& window);
  // Whether the event is consumed.
  bool handle(const Key& key);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool _handleKeyDown(const Key& key);
  bool _composes(const Key& key) const;
  void _compose(const QString& text);
  static Key _keyOf(const QKeyEvent& event, const QQuickWindow& window);

  HomeScreenState& _screen;
  QPointer<QQuickWindow> _window;
  QSet<quint32> _handledKeys;
  // Focus is on its way to the composer: characters typed meanwhile still go there.
  bool _typingBurst = false;
};

}  // namespace tickvale
