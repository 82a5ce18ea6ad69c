#pragma once

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

#include <qcoro/qcorotask.h>

namespace tickvale::testing {

// QCoro::waitFor that also rethrows what the task threw; plain waitFor never returns then.
template <typename T>
T awaitTask(QCoro::Task<T> task) {
  struct Outcome {
    std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> value{};
    std::exception_ptr error;
  };
  auto capture = [](QCoro::Task<T> inner) -> QCoro::Task<Outcome> {
    Outcome outcome;
    try {
      if constexpr (std::is_void_v<T>) {
        co_await std::move(inner);
      } else {
        outcome.value = co_await std::move(inner);
      }
    } catch (...) {
      outcome.error = std::current_exception();
    }
    co_return outcome;
  };
  Outcome outcome = QCoro::waitFor(capture(std::move(task)));
  if (outcome.error) std::rethrow_exception(outcome.error);
  if constexpr (!std::is_void_v<T>) return std::move(*outcome.value);
}

}  // namespace tickvale::testing
