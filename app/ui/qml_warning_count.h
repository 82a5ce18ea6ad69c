#pragma once

#include <QtGlobal>

namespace tickvale {

// Counts the warnings and errors the QML engine reports while it exists: those of its
// categories, and those that name a QML file. Every message still reaches the handler that was
// in place before, so nothing disappears from the log. One at a time.
class QmlWarningCount {
 public:
  QmlWarningCount();
  ~QmlWarningCount();
  QmlWarningCount(const QmlWarningCount&) = delete;
  QmlWarningCount& operator=(const QmlWarningCount&) = delete;

  int count() const { return _count; }

 private:
  static void _handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

  static inline QmlWarningCount* _active = nullptr;
  QtMessageHandler _previous;
  int _count = 0;
};

}  // namespace tickvale
