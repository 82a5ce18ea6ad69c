/*
 * Drives scheduler ticks on a manual clock and checks what the host showed, what the stored row
 * holds and how often onChanged ran. A tick first marks the due rows sent, then delivers them one
 * at a time, and a successful first delivery arms the first repeat. To look inside a tick, a test
 * sets holdReplies, starts the tick, pumps events until the host has the call, acts, then releases
 * the reply and awaits the task. Standard repeats fall 45 and 345 minutes after the due time, then
 * 24 hours after the previous one.
 */
#include <SQLiteCpp/Database.h>
#include <gtest/gtest.h>

#include <optional>

#include "scheduler_fixture.h"

namespace tickvale::testing {
namespace {

TEST_F(SchedulerTest, ADueTimeIsTakenAtTheFirstTickAtOrAfterIt) {
  const Reminder r = create(T);

  tickAt(T - 1);
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(reread(r).status, ReminderStatus::scheduled);
  EXPECT_EQ(changedCount, 0) << "a tick that found nothing is not a change";

  tickAt(T);
  EXPECT_EQ(shown, (std::vector<Shown>{{r.id, false, 0}}));
  EXPECT_EQ(reread(r).status, ReminderStatus::sent);
  EXPECT_EQ(changedCount, 1);

  // The row is already sent and its repeat is 45 minutes off, so this tick finds nothing and must
  // not report a change.
  tickAt(T + 15'000);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(changedCount, 1);
}

TEST_F(SchedulerTest, DueRemindersAreDeliveredInIdOrderEachAfterThePreviousFinished) {
  const Reminder first = create(T);
  // Due five minutes before the first one, so an order by due time would reverse the expected
  // deliveries.
  const Reminder second = create(T - 5 * kMinuteMs);
  holdReplies = true;
  clock.setMs(T);

  auto tick = scheduler->tick(T);
  ASSERT_TRUE(pumpUntil([&] { return shown.size() == 1; }));
  // Gives a second delivery sent too early the chance to arrive and fail the next check.
  settle();
  EXPECT_EQ(shown, (std::vector<Shown>{{first.id, false, 0}}));
  EXPECT_EQ(reread(second).status, ReminderStatus::sent) << "both are taken before delivering";

  releaseOneReply();
  ASSERT_TRUE(pumpUntil([&] { return shown.size() == 2; }));
  releaseOneReply();
  awaitTask(std::move(tick));

  const auto id = [](const Reminder& r) { return QString::number(r.id); };
  // The host logs "show" on receipt and deliver logs "shown" once the answer is back, so this
  // sequence proves that the second call waited for the first to finish.
  EXPECT_EQ(log, (std::vector<QString>{"show " + id(first), "shown " + id(first),
                                       "show " + id(second), "shown " + id(second)}));
  EXPECT_EQ(changedCount, 1);
}

// One tick of a reminder's life: what it delivers and the repeat time it leaves.
struct TickStep {
  qint64 at;
  std::optional<Shown> delivered;
  std::optional<qint64> nextNagAt;
};

class RepeatTimings : public SchedulerTest {
 protected:
  // Steps run in order on the same row, each starting from what the previous tick stored. Taking
  // the array by reference lets N be deduced.
  template <std::size_t N>
  void tickThrough(const Reminder& r, const TickStep (&steps)[N]) {
    for (const TickStep& step : steps) {
      SCOPED_TRACE(QDateTime::fromMSecsSinceEpoch(step.at).toString(Qt::ISODate).toStdString());
      // Cleared for each step, so the comparison covers this tick alone and a step without a
      // delivery demands an empty list.
      shown.clear();
      tickAt(step.at);
      EXPECT_EQ(shown, step.delivered ? std::vector<Shown>{*step.delivered} : std::vector<Shown>{});
      EXPECT_EQ(reread(r).nextNagAt, step.nextNagAt);
    }
  }
};

TEST_F(RepeatTimings, RepeatsFollowTheDueTimeThenComeEvery24HoursAfterThePreviousOne) {
  const Reminder r = create(T);
  // Seven seconds late on purpose: the third repeat must come 24 hours after this tick, not 24
  // hours after T + 345 minutes. The first repeat below is 10 seconds late too, yet the second
  // stays at T + 345 minutes because it counts from the due time.
  const qint64 secondRepeatTick = T + 345 * kMinuteMs + 7'000;
  const TickStep steps[] = {
      {T, Shown{r.id, false, 0}, T + 45 * kMinuteMs},
      {T + 45 * kMinuteMs - 1, std::nullopt, T + 45 * kMinuteMs},
      {T + 45 * kMinuteMs + 10'000, Shown{r.id, true, 1}, T + 345 * kMinuteMs},
      {T + 345 * kMinuteMs - 1, std::nullopt, T + 345 * kMinuteMs},
      {secondRepeatTick, Shown{r.id, true, 2}, secondRepeatTick + kDayMs},
      {secondRepeatTick + kDayMs - 1, std::nullopt, secondRepeatTick + kDayMs},
      {secondRepeatTick + kDayMs, Shown{r.id, true, 3}, secondRepeatTick + 2 * kDayMs},
      {secondRepeatTick + 2 * kDayMs, Shown{r.id, true, 4}, secondRepeatTick + 3 * kDayMs},
  };
  tickThrough(r, steps);
}

TEST_F(RepeatTimings, ShortFollowUpsComeEveryIntervalAfterTheDueTimeThenAfterThePreviousOne) {
  followUps = FollowUps::every15Minutes;
  const Reminder r = create(T);
  // Taking the second repeat 40 seconds late moves the third to T + 45 minutes 40 seconds, which
  // shows that it counts from the previous repeat and no longer from the due time.
  const qint64 lateTick = T + 30 * kMinuteMs + 40'000;  // the machine slept past a repeat
  const TickStep steps[] = {
      {T, Shown{r.id, false, 0}, T + 15 * kMinuteMs},
      {T + 15 * kMinuteMs - 1, std::nullopt, T + 15 * kMinuteMs},
      {T + 15 * kMinuteMs, Shown{r.id, true, 1}, T + 30 * kMinuteMs},
      {lateTick, Shown{r.id, true, 2}, lateTick + 15 * kMinuteMs},
      {lateTick + 15 * kMinuteMs, Shown{r.id, true, 3}, lateTick + 30 * kMinuteMs},
  };
  tickThrough(r, steps);
}

TEST_F(SchedulerTest, TheFirstRepeatIsArmedFromTheDueTimeAtTheClocksTimeAndMarksTheRowDirty) {
  const Reminder r = create(T);
  // The tick is given T while the clock reads T + 15 s, and the clock reads T + 40 s at the reply.
  // The three values differ so that the checks can tell which one each stamp came from.
  clock.setMs(T + 15'000);
  holdReplies = true;
  auto tick = scheduler->tick(T);
  ASSERT_TRUE(pumpUntil([&] { return heldReplies.size() == 1; }));
  const qint64 takenStamp = reread(r).updatedAt;
  clock.setMs(T + 40'000);
  releaseOneReply();
  awaitTask(std::move(tick));

  const Reminder armed = reread(r);
  EXPECT_EQ(takenStamp, T) << "taking stamps the tick's time";
  EXPECT_EQ(armed.nextNagAt, T + 45 * kMinuteMs);
  EXPECT_EQ(armed.updatedAt, T + 40'000) << "arming stamps the clock's time after delivery";
  EXPECT_TRUE(armed.dirty);
}

TEST_F(SchedulerTest, ALongOverdueReminderIsRepeatedInTheSameTickAndCatchesUpOnTheNext) {
  const Reminder r = create(T);

  // Six hours are 360 minutes, past both T + 45 and T + 345. The delivery arms T + 45, which the
  // same tick finds due and shows as repeat 1; that arms T + 345, which is also past but is left
  // to the next tick.
  tickAt(T + 6 * kHourMs);
  EXPECT_EQ(shown, (std::vector<Shown>{{r.id, false, 0}, {r.id, true, 1}}));
  EXPECT_EQ(reread(r).nextNagAt, T + 345 * kMinuteMs);

  tickAt(T + 6 * kHourMs + 15'000);
  EXPECT_EQ(shown.back(), (Shown{r.id, true, 2}));
  EXPECT_EQ(reread(r).nextNagAt, T + 6 * kHourMs + 15'000 + kDayMs);
  // One change per tick, although the first tick delivered twice.
  EXPECT_EQ(changedCount, 2);
}

TEST_F(SchedulerTest, NagsTurnedOffKeepStoredRepeatTimesWhichAreTakenOnceTurnedOnAgain) {
  const Reminder r = create(T);
  tickAt(T);

  nags = false;
  tickAt(T + 50 * kMinuteMs);
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(reread(r).nextNagAt, T + 45 * kMinuteMs);
  EXPECT_EQ(reread(r).nagCount, 0);
  EXPECT_EQ(changedCount, 1);

  nags = true;
  // The stored T + 45 minutes has passed, so the first tick with nags on delivers it and the count
  // goes from 0 to 1.
  tickAt(T + 51 * kMinuteMs);
  EXPECT_EQ(shown.back(), (Shown{r.id, true, 1}));
}

TEST_F(SchedulerTest, DueWithNagsOffGetsARepeatTimeOnlyFromTheNextRunsFirstTick) {
  nags = false;
  const Reminder r = create(T);
  tickAt(T);
  EXPECT_EQ(shown, (std::vector<Shown>{{r.id, false, 0}}));
  EXPECT_EQ(reread(r).nextNagAt, std::nullopt);

  tickAt(T + 2 * kHourMs);
  EXPECT_EQ(reread(r).nextNagAt, std::nullopt) << "dormant arming runs once per scheduler life";

  const qint64 nextRun = T + 3 * kHourMs;
  // A new scheduler on the same store acts as the next program run: the rows persist, while the
  // once-per-life arming is available again.
  scheduler = makeScheduler();
  tickAt(nextRun);
  EXPECT_EQ(reread(r).nextNagAt, nextRun + kDayMs) << "armed even though nags are off";
  EXPECT_EQ(changedCount, 1) << "arming alone is no change";

  tickAt(nextRun + kDayMs);
  EXPECT_EQ(shown.size(), 1u) << "taken only while nags are on";

  nags = true;
  // The armed time was passed over while nags were off and stays stored, so it is taken now, about
  // 27 hours after T. The second repeat, at T + 345 minutes, is then already overdue and comes
  // with the next tick, after which the 24-hour spacing begins.
  tickAt(nextRun + kDayMs + 15'000);
  EXPECT_EQ(shown.back(), (Shown{r.id, true, 1}));
  EXPECT_EQ(reread(r).nextNagAt, T + 345 * kMinuteMs) << "the second repeat counts from due";
  tickAt(nextRun + kDayMs + 30'000);
  EXPECT_EQ(shown.back(), (Shown{r.id, true, 2}));
  EXPECT_EQ(reread(r).nextNagAt, nextRun + kDayMs + 30'000 + kDayMs);
}

TEST_F(SchedulerTest, DormantArmingNeitherStampsNorDirtiesTheRow) {
  nags = false;
  const Reminder r = create(T);
  tickAt(T);
  const Reminder sent = reread(r);
  // Clears the flag through a separate connection to the store file, so the last check can tell
  // whether arming set it.
  SQLite::Database(dir.filePath(QStringLiteral("tickvale.db")).toStdString(),
                   SQLite::OPEN_READWRITE)
      .exec("UPDATE reminders SET dirty = 0");

  scheduler = makeScheduler();
  tickAt(T + kHourMs);
  const Reminder armed = reread(r);
  EXPECT_EQ(armed.nextNagAt, T + kHourMs + kDayMs);
  EXPECT_EQ(armed.updatedAt, sent.updatedAt);
  EXPECT_FALSE(armed.dirty);
}

TEST_F(SchedulerTest, AUserCompletingWhileTheDeliveryIsAwaitedIsNotUndone) {
  const Reminder r = create(T);
  holdReplies = true;
  clock.setMs(T);
  auto tick = scheduler->tick(T);
  ASSERT_TRUE(pumpUntil([&] { return heldReplies.size() == 1; }));

  clock.advanceMs(5'000);
  // The tick is suspended in its delivery here. When it resumes it would arm a repeat, and must
  // notice that the row is no longer merely sent.
  ASSERT_TRUE(store->setStatus(r.id, ReminderStatus::done));
  const Reminder completed = reread(r);
  releaseOneReply();
  awaitTask(std::move(tick));

  // The row was reread after the completion, so equality shows that the resumed tick wrote nothing
  // over it.
  EXPECT_EQ(reread(r), completed);
  EXPECT_EQ(reread(r).nextNagAt, std::nullopt);
  EXPECT_EQ(changedCount, 1);
}

TEST_F(SchedulerTest, ATickStartedWhileAnotherWaitsReturnsAtOnceAndIsNotQueued) {
  const Reminder first = create(T);
  // Due before the second tick, so that tick would have something to take if it were not dropped.
  const Reminder later = create(T + 10'000);
  holdReplies = true;
  clock.setMs(T);
  auto running = scheduler->tick(T);
  ASSERT_TRUE(pumpUntil([&] { return heldReplies.size() == 1; }));

  clock.setMs(T + 15'000);
  auto dropped = scheduler->tick(T + 15'000);
  // Checked before any event is processed: the dropped tick ended without waiting for the running
  // one.
  EXPECT_TRUE(dropped.isReady());
  awaitTask(std::move(dropped));
  EXPECT_EQ(changedCount, 0);
  EXPECT_EQ(reread(later).status, ReminderStatus::scheduled);

  releaseOneReply();
  awaitTask(std::move(running));
  // A queued tick would show itself here; instead the later reminder waits for the fresh tick at T
  // + 30 s.
  settle();
  EXPECT_EQ(shown, (std::vector<Shown>{{first.id, false, 0}}));
  EXPECT_EQ(changedCount, 1);

  holdReplies = false;
  tickAt(T + 30'000);
  EXPECT_EQ(shown.back(), (Shown{later.id, false, 0}));
}

TEST_F(SchedulerTest, AFailedDeliveryIsNotRetriedAndGetsNoRepeatWhileOthersGoOn) {
  const Reminder failing = create(T);
  const Reminder fine = create(T);
  // The host records this id and then answers with an error, so deliver throws. The row was marked
  // sent beforehand, which rules out a retry, and arming needs a successful delivery.
  failingIds.insert(failing.id);

  tickAt(T);
  EXPECT_EQ(shown, (std::vector<Shown>{{failing.id, false, 0}, {fine.id, false, 0}}));
  EXPECT_EQ(reread(failing).status, ReminderStatus::sent);
  EXPECT_EQ(reread(failing).nextNagAt, std::nullopt);
  EXPECT_EQ(reread(fine).nextNagAt, T + 45 * kMinuteMs);
  EXPECT_EQ(changedCount, 1);

  tickAt(T + 15'000);
  EXPECT_EQ(shown.size(), 2u);
}

TEST_F(SchedulerTest, AStoreErrorEndsTheTickWithoutOnChangedAndTheNextTickTriesAgain) {
  tickAt(T - kMinuteMs);  // the first tick of the run arms dormant repeats
  const Reminder r = create(T);
  {
    SQLite::Database other(dir.filePath(QStringLiteral("tickvale.db")).toStdString(),
                           SQLite::OPEN_READWRITE);
    // Takes SQLite's write lock on a second connection, so the tick cannot mark the row sent and
    // its exception reaches the awaiting caller. After the rollback the row is still scheduled,
    // and the next tick finds it.
    other.exec("BEGIN IMMEDIATE");
    clock.setMs(T);
    EXPECT_THROW(awaitTask(scheduler->tick(T)), SQLite::Exception);
    other.exec("ROLLBACK");
  }
  EXPECT_TRUE(shown.empty());
  EXPECT_EQ(changedCount, 0);

  tickAt(T + 15'000);
  EXPECT_EQ(shown, (std::vector<Shown>{{r.id, false, 0}}));
  EXPECT_EQ(changedCount, 1);
}

TEST_F(SchedulerTest, StartTicksAtOnceThenOnTheTimerUntilDisposed) {
  const Reminder now = create(T - kMinuteMs);
  const Reminder soon = create(T + 30'000);
  clock.setMs(T);
  // The period is 20 ms of real time, but due times are judged by the manual clock, which stands
  // still until the test sets it.
  scheduler = makeScheduler(std::chrono::milliseconds(20));

  scheduler->start();
  EXPECT_EQ(reread(now).status, ReminderStatus::sent) << "the first tick runs before start returns";
  // The row is marked inside start, but the delivery crosses the channel and needs the event loop.
  ASSERT_TRUE(pumpUntil([&] { return shown.size() == 1; }));

  clock.setMs(T + 30'000);
  ASSERT_TRUE(pumpUntil([&] { return shown.size() == 2; })) << "the timer reads the clock";
  EXPECT_EQ(shown.back(), (Shown{soon.id, false, 0}));

  scheduler->dispose();
  const Reminder afterDispose = create(T + 30'000);
  // About ten timer periods; the new reminder is already due by the clock, so a timer still
  // running would take it.
  QDeadlineTimer quiet(200);
  while (!quiet.hasExpired()) QCoreApplication::processEvents();
  EXPECT_EQ(reread(afterDispose).status, ReminderStatus::scheduled);
}

TEST_F(SchedulerTest, ATickWhoseSchedulerIsDestroyedDuringADeliveryStopsQuietly) {
  const Reminder first = create(T);
  const Reminder second = create(T);
  holdReplies = true;
  clock.setMs(T);
  auto tick = scheduler->tick(T);
  ASSERT_TRUE(pumpUntil([&] { return heldReplies.size() == 1; }));

  // The test still holds the task, so the coroutine outlives its scheduler. On resuming it must
  // not arm the first reminder, deliver the second or call onChanged. The second stays sent
  // without having been shown, because both rows were marked before the first delivery.
  scheduler.reset();
  releaseOneReply();
  awaitTask(std::move(tick));
  settle();
  EXPECT_EQ(shown.size(), 1u);
  EXPECT_EQ(reread(first).nextNagAt, std::nullopt);
  EXPECT_EQ(reread(second).status, ReminderStatus::sent);
  EXPECT_EQ(changedCount, 0);
}

}  // namespace
}  // namespace tickvale::testing
