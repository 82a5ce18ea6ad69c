#pragma once

#include <QString>

#include <utility>

#include <qcoro/qcorotask.h>

namespace tickvale {

namespace detail {
QCoro::Task<> logFailureOf(QCoro::Task<> task, QString what);

template <typename T>
QCoro::Task<> discardResult(QCoro::Task<T> task) {
  co_await std::move(task);
}
}  // namespace detail

// Lets a task run on by itself. Nobody awaits it, so an exception it ends with would vanish
// with the coroutine; it is logged under `what` instead.
inline void runDetached(QCoro::Task<> task, QString what) {
  detail::logFailureOf(std::move(task), std::move(what));
}

template <typename T>
void runDetached(QCoro::Task<T> task, QString what) {
  runDetached(detail::discardResult(std::move(task)), std::move(what));
}

}  // namespace tickvale
