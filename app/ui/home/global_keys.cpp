/*
 * Filters the window's key events and decides whether each is consumed. eventFilter reduces an
 * event to a Key, handle deals with held keys, and _handleKeyDown chooses between going back and
 * composing. _handledKeys remembers consumed presses until their release, and _typingBurst covers
 * the time until the composer has focus.
 */
#include "ui/home/global_keys.h"

#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "ui/home/home_screen_state.h"

namespace tickvale {
namespace {

bool isTextField(const QQuickItem* item) {
  // Walks up the parents, so focus on an item inside a text field counts as well.
  for (; item; item = item->parentItem()) {
    if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit")) return true;
  }
  return false;
}

// Printable, and not one of the private-use code points some systems give function keys.
bool isTypedCharacter(const QString& text) {
  if (text.isEmpty()) return false;
  // Read as UCS-4, so a character outside the BMP is tested whole and not as half a surrogate
  // pair.
  const char32_t first = text.toUcs4().value(0);
  return first > 0x20 && first != 0x7F && (first < 0xE000 || first > 0xF8FF);
}

}  // namespace

GlobalKeys::GlobalKeys(HomeScreenState& screen, QObject* parent)
    : QObject(parent), _screen(screen) {}

void GlobalKeys::attachTo(QQuickWindow& window) {
  // Without this, a window attached earlier would go on sending its keys here.
  if (_window) _window->removeEventFilter(this);
  _window = &window;
  window.installEventFilter(this);
}

bool GlobalKeys::handle(const Key& key) {
  if (!key.press) {
    // A repeat's release only announces the next press: the key is still held.
    if (!key.autoRepeat) _handledKeys.remove(key.physical);
    return false;
  }
  // Only repeats of a consumed press are swallowed: holding Escape goes back one step, not
  // several.
  if (key.autoRepeat && _handledKeys.contains(key.physical)) return true;
  const bool consumed = _handleKeyDown(key);
  if (consumed) _handledKeys.insert(key.physical);
  return consumed;
}

bool GlobalKeys::eventFilter(QObject* watched, QEvent* event) {
  const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  if (!keyEvent || watched != _window) return QObject::eventFilter(watched, event);
  // _window is not null here, since it equals the watched object.
  return handle(_keyOf(static_cast<const QKeyEvent&>(*event), *_window));
}

bool GlobalKeys::_handleKeyDown(const Key& key) {
  // Comes before Escape, so an open dialog receives that key itself.
  if (_screen.dialogOpen()) return false;
  if (key.key == Qt::Key_Escape) return _screen.goBack();
  if (!_composes(key)) return false;
  _compose(key.text);
  return true;
}

void GlobalKeys::_compose(const QString& text) {
  // Added to the text directly because the composer may not have focus yet. Typing "buy" quickly
  // starts one burst with "b", and "u" and "y" are just appended.
  _screen.setComposerText(_screen.composerText() + text);
  if (_typingBurst) return;
  _typingBurst = true;
  // Runs once control is back in the event loop, so focus does not move while the key is still
  // being handled.
  QTimer::singleShot(0, this, [this] {
    _screen.clearSelection();
    _screen.requestComposerFocus();
    const auto endBurst = [this] {
      _typingBurst = false;
      emit _screen.composerCaretToEndRequested();
    };
    if (!_window) {
      endBurst();
      return;
    }
    // The burst lasts until a frame has been shown. The context object also brings the call to
    // this object's thread, as frameSwapped can come from the render thread.
    connect(_window, &QQuickWindow::frameSwapped, this, endBurst, Qt::SingleShotConnection);
    // Requests that frame; an idle window might draw none, and the burst would not end.
    _window->update();
  });
}

bool GlobalKeys::_composes(const Key& key) const {
  if (!isTypedCharacter(key.text)) return false;
  if (key.modifiers & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
  // During a burst the composer may already have focus, but its caret is not yet at the end, so
  // characters are still appended here.
  return _typingBurst || !key.textFieldFocused;
}

GlobalKeys::Key GlobalKeys::_keyOf(const QKeyEvent& event, const QQuickWindow& window) {
  // Tests and some platforms give no scan code; the key code stands in for the physical key.
  const quint32 physical =
      event.nativeScanCode() != 0 ? event.nativeScanCode() : static_cast<quint32>(event.key());
  return {.press = event.type() == QEvent::KeyPress,
          .autoRepeat = event.isAutoRepeat(),
          .physical = physical,
          .key = event.key(),
          .text = event.text(),
          .modifiers = event.modifiers(),
          .textFieldFocused = isTextField(window.activeFocusItem())};
}

}  // namespace tickvale
