// Bringing the home screen's list in line with a reload of 10,000 active reminders: building the
// section and diffing it into the model, when one reminder changed and when one is new at the top.
#include <QDateTime>

#include <benchmark/benchmark.h>

#include "ui/home/home_list_model.h"
#include "ui/home/home_sections.h"

namespace tickvale {
namespace {

constexpr int kActiveReminders = 10'000;
constexpr qint64 kMinute = 60'000;
const qint64 kNow = QDateTime(QDate(2026, 12, 16), QTime(10, 0)).toMSecsSinceEpoch();

HomeLists activeReminders() {
  HomeLists lists;
  for (int i = 0; i < kActiveReminders; ++i) {
    lists.active.push_back({.id = i + 1,
                            .text = QStringLiteral("reminder %1").arg(i),
                            .dueAt = kNow + (i - 50) * 7 * kMinute});
  }
  return lists;
}

void reload(benchmark::State& state, const std::function<void(HomeLists&)>& change) {
  HomeListModel model;
  model.setMoment(AppLang::en, kNow);
  HomeLists lists = activeReminders();
  model.show(buildSection(HomeTab::active, lists, kNow, AppLang::en, AppVisualStyle::classic));
  change(lists);
  const HomeLists before = activeReminders();
  bool flip = false;
  for (auto _ : state) {
    // Alternate between the two lists so every iteration has a change to apply.
    const HomeLists& next = flip ? before : lists;
    flip = !flip;
    model.show(buildSection(HomeTab::active, next, kNow, AppLang::en, AppVisualStyle::classic));
  }
  state.counters["rows"] = model.rowCount();
}

void BM_ReloadOneRenamed(benchmark::State& state) {
  reload(state, [](HomeLists& lists) { lists.active[5000].text = QStringLiteral("renamed"); });
}
BENCHMARK(BM_ReloadOneRenamed)->Unit(benchmark::kMillisecond);

void BM_ReloadOneNewFirst(benchmark::State& state) {
  reload(state, [](HomeLists& lists) {
    lists.active.insert(lists.active.begin(),
                        Reminder{.id = 999'999, .text = QStringLiteral("new"), .dueAt = kNow + 1});
  });
}
BENCHMARK(BM_ReloadOneNewFirst)->Unit(benchmark::kMillisecond);

// The clock moving on: every card's due line is written anew.
void BM_ClockMovesOn(benchmark::State& state) {
  HomeListModel model;
  model.setMoment(AppLang::en, kNow);
  model.show(
      buildSection(HomeTab::active, activeReminders(), kNow, AppLang::en, AppVisualStyle::classic));
  qint64 now = kNow;
  for (auto _ : state) model.setMoment(AppLang::en, now += 1000);
}
BENCHMARK(BM_ClockMovesOn)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tickvale

BENCHMARK_MAIN();
