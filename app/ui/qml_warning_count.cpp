/*
 * Installs itself as Qt's message handler for its lifetime, counts what fromQml() recognises and
 * passes messages on. A handler is a plain function without a context argument, so _handle() finds
 * the object through the static _active.
 */
#include "ui/qml_warning_count.h"

#include <QString>

#include <cstdio>

namespace tickvale {
namespace {

// Categories match by prefix, so "qml" also covers "qml.something"; a null category or file counts
// as empty.
bool fromQml(const QMessageLogContext& context, const QString& message) {
  const QLatin1StringView category(context.category ? context.category : "");
  const QString file = QString::fromUtf8(context.file ? context.file : "");
  for (const char* prefix : {"qml", "js", "qt.qml", "qt.quick"}) {
    if (category.startsWith(QLatin1StringView(prefix))) return true;
  }
  return file.endsWith(u".qml") || message.startsWith(u"qrc:/") || message.startsWith(u"file:/");
}

}  // namespace

QmlWarningCount::QmlWarningCount() : _previous(qInstallMessageHandler(&QmlWarningCount::_handle)) {
  _active = this;
}

QmlWarningCount::~QmlWarningCount() {
  // The old handler returns before _active is cleared.
  qInstallMessageHandler(_previous);
  _active = nullptr;
}

void QmlWarningCount::_handle(QtMsgType type, const QMessageLogContext& context,
                              const QString& message) {
  if (!_active) return;
  // Critical and fatal messages count as well.
  if (type != QtDebugMsg && type != QtInfoMsg && fromQml(context, message)) ++_active->_count;
  if (_active->_previous) {
    _active->_previous(type, context, message);
  } else {
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
  }
}

}  // namespace tickvale
