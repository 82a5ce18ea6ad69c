#include "main/tickvale_app.h"

#include <QCoreApplication>

namespace tickvale {

TickvaleApp::TickvaleApp(std::unique_ptr<ReminderDatabase> store,
                         TickvaleAppState::Environment environment, QObject* parent)
    : QObject(parent),
      _store(std::move(store)),
      _state(std::make_unique<TickvaleAppState>(*_store, std::move(environment))) {
  connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
          &TickvaleApp::_dispose);
}

TickvaleApp::~TickvaleApp() { _dispose(); }

void TickvaleApp::_dispose() {
  if (!_state) return;
  _state->setAttached(false);
  _state.reset();
}

}  // namespace tickvale
