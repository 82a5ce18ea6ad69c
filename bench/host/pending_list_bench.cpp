// The host receiving App's list of notifications ahead after one user action: decoding the
// message and bringing the pending requests in line with it.
#include <QDBusConnection>
#include <QDateTime>

#include <benchmark/benchmark.h>

#include "engine/method_codec.h"
#include "host/menu_state.h"
#include "host/notification_center.h"
#include "manual_clock.h"

namespace tickvale {
namespace {

constexpr qint64 kNowMs = 1'780'000'000'000;
constexpr qint64 kMinute = 60'000;
constexpr qint64 kFirstRepeatMs = 2'700'000;
constexpr qint64 kSecondRepeatMs = 20'700'000;

Value entry(std::int64_t id, qint64 dueAtMs, const char* suffix) {
  Value::Map map{{"id", id},
                 {"title", QStringLiteral("Позвонить в банк насчёт карты %1").arg(id)},
                 // Each entry shows its own time, as App sends them.
                 {"subtitle", QDateTime::fromMSecsSinceEpoch(dueAtMs).toString(
                                  QStringLiteral("ddd, d MMMM HH:mm"))},
                 {"body", suffix ? "🔁 Повторное напоминание" : "🔔 Напоминание"},
                 {"dueAtMs", dueAtMs},
                 {"playSound", true}};
  if (suffix) map.emplace(QStringLiteral("suffix"), suffix);
  return map;
}

// The message App sends for reminders due a minute apart, each with its two repeats; moved is
// the reminder a snooze has just put ten minutes later.
QByteArray pendingListMessage(int reminders, std::int64_t moved) {
  Value::List items;
  for (std::int64_t id = 1; id <= reminders; ++id) {
    const qint64 due = kNowMs + id * kMinute + (id == moved ? 10 * kMinute : 0);
    items.push_back(entry(id, due, nullptr));
    items.push_back(entry(id, due + kFirstRepeatMs, "nag1"));
    items.push_back(entry(id, due + kSecondRepeatMs, "nag2"));
  }
  return MethodCodec::encodeCall(
      {QStringLiteral("syncScheduledNotifications"), Value::Map{{"items", std::move(items)}}});
}

// The host's two ways with the message: as the channel hands it over, comparing items as bytes
// with those the pending requests were read from, and decoded in full first.
bool applyEncoded(NotificationCenter& center, const QByteArray& message) {
  return center.syncEncoded(MethodCodec::splitCall(message).arguments);
}

bool applyDecoded(NotificationCenter& center, const QByteArray& message) {
  const MethodCall call = MethodCodec::decodeCall(message);
  center.sync(*call.arguments["items"].asList());
  return true;
}

// Argument: active reminders (three entries each). Every iteration is one action: the list
// differs from the one before it in one reminder's time.
void BM_ApplyPendingList(benchmark::State& state,
                         bool (*apply)(NotificationCenter&, const QByteArray&)) {
  const int reminders = int(state.range(0));
  const QByteArray messages[] = {pendingListMessage(reminders, 0),
                                 pendingListMessage(reminders, reminders / 2)};
  testing::ManualClock clock{kNowMs};
  const QMap<QString, QString> labels = MenuState::defaultLabels();
  // No bus: every request here is pending, and pending requests never reach a server.
  NotificationCenter center(clock, QDBusConnection(QStringLiteral("none")), labels, [] {});
  apply(center, messages[0]);
  std::size_t round = 0;
  for (auto _ : state) {
    if (!apply(center, messages[++round % 2])) state.SkipWithError("the list was not applied");
  }
  state.counters["pending"] = double(center.pendingIdentifiers().size());
}
BENCHMARK_CAPTURE(BM_ApplyPendingList, encoded, applyEncoded)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ApplyPendingList, decoded, applyDecoded)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickvale
