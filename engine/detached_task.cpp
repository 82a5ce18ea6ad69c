/*
 * Awaits a task to its end and turns a std::exception it throws into a logged warning.
 */
#include "engine/detached_task.h"

#include <QtDebug>

#include <exception>

namespace tickvale::detail {

QCoro::Task<> logFailureOf(QCoro::Task<> task, QString what) {
  try {
    co_await std::move(task);
  } catch (const std::exception& error) {
    qWarning().noquote() << what << "failed:" << error.what();
  }
}

}  // namespace tickvale::detail
