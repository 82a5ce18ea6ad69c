#pragma once

#include <QObject>

#include <memory>

#include "core/database/reminder_database.h"
#include "main/tickvale_app_state.h"

namespace tickvale {

// The root of App: carries the opened store and the one controller for the whole run. The
// controller is disposed when the application is about to quit, while the host still listens.
class TickvaleApp : public QObject {
  Q_OBJECT

 public:
  TickvaleApp(std::unique_ptr<ReminderDatabase> store, TickvaleAppState::Environment environment,
              QObject* parent = nullptr);
  ~TickvaleApp() override;

  TickvaleAppState* state() const { return _state.get(); }

 private:
  void _dispose();

  std::unique_ptr<ReminderDatabase> _store;
  std::unique_ptr<TickvaleAppState> _state;
};

}  // namespace tickvale
