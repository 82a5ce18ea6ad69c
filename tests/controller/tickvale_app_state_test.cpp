/*
 * Runs the whole controller against the fixture's store, host and servers, and checks what a user
 * would notice at start, on actions, on delivery, on sync and on updates. The usual course of a
 * test is to prepare the store, start the controller, cause something through the host, the clock
 * or a direct call, and then read the store and the recorded calls. Much of the controller's work
 * waits for the event loop, so tests process events before they look. To show that nothing
 * happens, they let a fixed time pass.
 */
#include <QGuiApplication>

#include <gtest/gtest.h>

#include "await_task.h"
#include "controller_fixture.h"
#include "core/update/update_exception.h"

namespace tickvale {
namespace {

using testing::ControllerFixture;
using testing::kMinute;
using testing::kStart;
using testing::processEventsFor;
using testing::processEventsUntil;

// kStart is defined earlier, in the included header, so it is initialised before it is read here.
const qint64 kNow = kStart.toMSecsSinceEpoch();

class StartUp : public ControllerFixture {};

TEST_F(StartUp, TheComposerHintShowsOnTheFirstRunOnly) {
  start();
  EXPECT_TRUE(controller->showComposerHint());
  EXPECT_TRUE(store->getSettings().composerHintSeen);

  // The store file is kept, so the flag saved by the first run decides.
  restart();
  EXPECT_FALSE(controller->showComposerHint()) << "every list is still empty, but it was seen";
}

// The flag is recorded although the hint never appeared, so emptying the lists later does not
// bring it up.
TEST_F(StartUp, AStoreWithRemindersShowsNoHintAndRecordsIt) {
  store->createReminder(kNow + 60 * kMinute, QStringLiteral("call Bob"));
  start();
  EXPECT_FALSE(controller->showComposerHint());
  EXPECT_TRUE(store->getSettings().composerHintSeen);
}

// A system language is either mapped to one of the app's languages, as "uk" to Russian, or
// replaced by English, as "pt" and "iw" are here.
TEST_F(StartUp, TheSystemLanguageAppliesOnlyWhileNoneIsStored) {
  const struct {
    const char* systemCode;
    AppLang expected;
  } cases[] = {{"uk", AppLang::ru}, {"pt", AppLang::en}, {"iw", AppLang::en}, {"fr", AppLang::fr}};
  for (const auto& testCase : cases) {
    // A new store for each case, so a language stored during one case cannot decide the next.
    startWithEmptyStore();
    start(QString::fromLatin1(testCase.systemCode));
    EXPECT_EQ(controller->settings().lang, testCase.expected) << testCase.systemCode;
  }
  startWithEmptyStore();
  // Once a language is stored, the system's "ru" is ignored.
  saveSettings({.lang = AppLang::fr});
  start(QStringLiteral("ru"));
  EXPECT_EQ(controller->settings().lang, AppLang::fr);
}

TEST_F(StartUp, AReminderDueWhileClosedIsSentBeforeTheFirstFrame) {
  const qint64 id = store->createReminder(kNow - 5 * kMinute, QStringLiteral("купить хлеб")).id;
  start(QStringLiteral("ru"));
  // Read before any events are processed, so the status must have changed inside the constructor.
  // The notification itself may follow later, which is why the next line waits.
  EXPECT_EQ(reminder(id).status, ReminderStatus::sent) << "marked during creation";
  processEventsUntil([this] { return !callsNamed("showNotification").empty(); });
  const auto shown = callsNamed("showNotification");
  // Exactly one: the start must not announce the same reminder twice.
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].arguments["id"], Value(id));
  EXPECT_EQ(shown[0].arguments["body"], Value(QStringLiteral("🔔 Напоминание")));
  EXPECT_EQ(callsNamed("requestNotificationPermission").size(), 1u);
}

TEST_F(StartUp, TheHostLearnsTheListsAfterTheFirstFrameOrAtOnceWithoutAWindow) {
  store->createReminder(kNow + 30 * kMinute, QStringLiteral("call Bob"));
  // One publication makes one call of each method, so a sum of 2 means published once.
  const auto published = [this] {
    return callsNamed("updateMenuBar").size() + callsNamed("syncScheduledNotifications").size();
  };
  start();
  // Called after start() but before events run. It can still hold the publication back because the
  // start leaves it to the event loop.
  controller->holdPublicationUntilFirstFrame();
  processEventsFor(100);
  EXPECT_EQ(published(), 0u) << "held for the window's first frame";
  controller->firstFrameShown();
  EXPECT_TRUE(processEventsUntil([&] { return published() == 2u; }, 500));
  // A second first frame must not publish again.
  controller->firstFrameShown();
  processEventsFor(100);
  EXPECT_EQ(published(), 2u) << "published once";

  // The count is taken from hostCalls, so it has to start from zero for each run.
  hostCalls.clear();
  restart();
  EXPECT_TRUE(processEventsUntil([&] { return published() == 2u; })) << "no window to wait for";

  hostCalls.clear();
  restart();
  // firstFrameShown() is never called here; the publication has to go out by itself within four
  // seconds.
  controller->holdPublicationUntilFirstFrame();
  EXPECT_TRUE(processEventsUntil([&] { return published() == 2u; }, 4'000))
      << "a window that never draws holds it only so long";
}

TEST_F(StartUp, AnUpdateErrorFromTheEnvironmentIsShownOnceAfterTheFirstFrame) {
  QStringList messages;
  start(QStringLiteral("en"), QStringLiteral("rollback"));
  // Connecting after the start loses nothing, since the message waits for the first frame.
  QObject::connect(controller.get(), &TickvaleAppState::messageRequested,
                   [&messages](const QString& text) { messages << text; });
  controller->firstFrameShown();
  controller->firstFrameShown();
  EXPECT_EQ(messages, QStringList{QStringLiteral(
                          "The update failed to start. The previous version was restored.")});

  messages.clear();
  // This run is given no error code, and the error was not stored. The controller is a new object,
  // so the signal has to be connected again.
  restart();
  QObject::connect(controller.get(), &TickvaleAppState::messageRequested,
                   [&messages](const QString& text) { messages << text; });
  controller->firstFrameShown();
  EXPECT_TRUE(messages.isEmpty());
}

class Actions : public ControllerFixture {
 protected:
  // The language is fixed because tests compare texts, and the calls made at the start are let
  // through before a test begins.
  void SetUp() override {
    saveSettings({.lang = AppLang::en});
    start();
    processEventsFor(50);
  }

  // Goes through the store alone: takeDue marks the reminder as sent without the controller, so no
  // notification call is recorded for it.
  qint64 sentReminder() {
    const qint64 id = store->createReminder(kNow - kMinute, QStringLiteral("tea")).id;
    store->takeDue(kNow);
    return id;
  }

  std::vector<qint64> dismissedIds() const {
    std::vector<qint64> ids;
    for (const HostCall& call : callsNamed("dismissNotification")) {
      ids.push_back(*call.arguments.intAt("id"));
    }
    return ids;
  }
};

// Actions arrive as the host sends them. The clock stands at 10:00, so evening means 19:00 on the
// same day, and tomorrow means 09:00 on the next.
TEST_F(Actions, EveryNotificationActionCodeChangesTheReminderAndDismissesIt) {
  const QDateTime tomorrowNine(kStart.date().addDays(1), QTime(9, 0));
  const QDateTime todayEvening(kStart.date(), QTime(19, 0));
  const struct {
    const char* action;
    ReminderStatus status;
    qint64 dueAt;  // 0: unchanged
  } cases[] = {
      {"ACTION_DONE", ReminderStatus::done, 0},
      {"ACTION_SNOOZE_10M", ReminderStatus::scheduled, kNow + 10 * kMinute},
      {"ACTION_SNOOZE_1H", ReminderStatus::scheduled, kNow + 60 * kMinute},
      {"ACTION_EVENING", ReminderStatus::scheduled, todayEvening.toMSecsSinceEpoch()},
      {"ACTION_TOMORROW", ReminderStatus::scheduled, tomorrowNine.toMSecsSinceEpoch()},
      {"ACTION_DELETE", ReminderStatus::cancelled, 0},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.action);
    // Each code gets its own reminder, since done and deleted ones could not serve the following
    // case.
    const qint64 id = sentReminder();
    const Reminder before = reminder(id);
    // Drops the calls of the previous case, so the dismissal found below belongs to this action.
    hostCalls.clear();
    hostSends(QStringLiteral("onReminderAction"),
              Value::Map{{"id", id}, {"action", QString::fromLatin1(testCase.action)}});
    const Reminder after = reminder(id);
    EXPECT_EQ(after.status, testCase.status);
    // Done and delete leave the due time as it was, so the case table gives 0 for them and the
    // earlier value is compared.
    EXPECT_EQ(after.dueAt, testCase.dueAt ? testCase.dueAt : before.dueAt);
    if (after.status == ReminderStatus::scheduled) {
      // A snoozed reminder begins its repeats anew at the new due time.
      EXPECT_EQ(after.nagCount, 0);
    }
    EXPECT_EQ(dismissedIds(), std::vector<qint64>{id});
    EXPECT_FALSE(callsNamed("updateMenuBar").empty()) << "lists reloaded and republished";
  }
}

TEST_F(Actions, ATimeTypedIntoANotificationMovesTheReminderOnlyWhenItIsAhead) {
  const QDateTime tomorrowNine(kStart.date().addDays(1), QTime(9, 0));
  const qint64 id = sentReminder();
  const qint64 gone = sentReminder();
  // Moves it to the trash. It can still be read from the store, yet a typed time must treat it as
  // gone.
  hostSends(QStringLiteral("onReminderAction"),
            Value::Map{{"id", gone}, {"action", QStringLiteral("ACTION_DELETE")}});
  const struct {
    qint64 id;
    const char* typed;
    const char* body;
    qint64 dueAt;  // 0: unchanged
  } cases[] = {
      {id, "bananas", "No time found in “bananas”. The reminder was not changed.", 0},
      {id, " tomorrow at 9 ", "Snoozed until tomorrow at 09:00", tomorrowNine.toMSecsSinceEpoch()},
      {gone, "tomorrow at 9", "This reminder no longer exists.", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const Reminder before = reminder(c.id);
    const MethodReply reply =
        hostAsks(QStringLiteral("onSnoozeTyped"),
                 Value::Map{{"id", c.id}, {"text", QString::fromUtf8(c.typed)}});
    // A time that cannot be used is still a successful call; the text in the answer tells the user
    // what happened.
    ASSERT_TRUE(reply.isSuccess());
    EXPECT_EQ(reply.value().textAt("body"), QString::fromUtf8(c.body));
    // For the deleted reminder the title is the app's name, and otherwise it is the reminder's
    // text.
    EXPECT_EQ(reply.value().textAt("title"),
              c.id == gone ? QStringLiteral("Tickvale") : QStringLiteral("tea"));
    const Reminder after = reminder(c.id);
    // Both refused cases must leave the due time alone, which is why it is read before the call.
    EXPECT_EQ(after.dueAt, c.dueAt ? c.dueAt : before.dueAt);
    if (c.dueAt) {
      EXPECT_EQ(after.status, ReminderStatus::scheduled);
    }
  }
}

// Codes are matched with their case, so "action_done" is unknown. An unknown id is ignored too,
// and neither call leads to a dismissal or a new publication.
TEST_F(Actions, UnknownCodesAndMissingRemindersChangeNothing) {
  const qint64 id = sentReminder();
  const Reminder before = reminder(id);
  hostCalls.clear();
  hostSends(QStringLiteral("onReminderAction"),
            Value::Map{{"id", id}, {"action", QStringLiteral("action_done")}});
  hostSends(QStringLiteral("onReminderAction"),
            Value::Map{{"id", id + 100}, {"action", QStringLiteral("ACTION_DONE")}});
  EXPECT_EQ(reminder(id), before);
  EXPECT_TRUE(hostCalls.empty());
}

// Zero minutes becomes 1, and 100,000 becomes 43,200, which is 30 days of 24 hours of 60 minutes.
TEST_F(Actions, SnoozeMinutesAreClampedToOneMinuteAndThirtyDays) {
  const qint64 id = sentReminder();
  controller->_snoozeMinutes(id, 0);
  EXPECT_EQ(reminder(id).dueAt, kNow + kMinute);
  controller->_snoozeMinutes(id, 100'000);
  EXPECT_EQ(reminder(id).dueAt, kNow + 43'200 * kMinute);
}

TEST_F(Actions, RestoringKeepsAFutureDueTimeAndMovesAPastOneAhead) {
  const qint64 future = store->createReminder(kNow + 90 * kMinute, QStringLiteral("a")).id;
  const qint64 past = store->createReminder(kNow - 90 * kMinute, QStringLiteral("b")).id;
  for (qint64 id : {future, past}) controller->_deleteReminder(id);
  // Deleting dismisses notifications; those calls are dropped so that only restoring is judged.
  hostCalls.clear();
  for (qint64 id : {future, past}) controller->_restoreReminder(id);
  // The first reminder is still 90 minutes ahead and keeps its time. The second was 90 minutes
  // late and would fire at once, so it moves to 15 minutes from now.
  EXPECT_EQ(reminder(future).dueAt, kNow + 90 * kMinute);
  EXPECT_EQ(reminder(past).dueAt, kNow + 15 * kMinute);
  EXPECT_EQ(reminder(past).status, ReminderStatus::scheduled);
  EXPECT_TRUE(dismissedIds().empty()) << "restoring dismisses nothing";
}

TEST_F(Actions, RenamingAndExactReschedulingFollowTheirRules) {
  const qint64 id = sentReminder();
  hostCalls.clear();
  controller->_renameReminder(id, QStringLiteral("green tea"));
  EXPECT_EQ(reminder(id).text, QStringLiteral("green tea"));
  EXPECT_TRUE(dismissedIds().empty()) << "a rename leaves a shown notification alone";

  const Reminder before = reminder(id);
  // A new time has to lie after now, so now itself is refused. The call below it has a usable time
  // but an id that does not exist.
  controller->_rescheduleExact(id, kNow);
  controller->_rescheduleExact(id + 100, kNow + kMinute);
  EXPECT_EQ(reminder(id), before);
  controller->_rescheduleExact(id, kNow + 5 * kMinute);
  EXPECT_EQ(reminder(id).dueAt, kNow + 5 * kMinute);
}

// The second number counts requests. Without it, asking for reminder 4 twice would give equal
// values, and the second request could not be told from the first.
TEST_F(Actions, TwoOpenRequestsForOneReminderAreTwoReveals) {
  hostSends(QStringLiteral("onOpenReminder"), Value::Map{{"id", 4}});
  EXPECT_EQ(controller->revealRequest(), (TickvaleAppState::RevealRequest{4, 1}));
  hostSends(QStringLiteral("onOpenReminder"), Value::Map{{"id", 4}});
  EXPECT_EQ(controller->revealRequest(), (TickvaleAppState::RevealRequest{4, 2}));

  int focusRequests = 0;
  QObject::connect(controller.get(), &TickvaleAppState::focusComposerRequested,
                   [&focusRequests] { ++focusRequests; });
  hostSends(QStringLiteral("onFocusComposer"), Value());
  EXPECT_EQ(focusRequests, 1);
}

class SyncPushes : public ControllerFixture {
 protected:
  // Sync has to be configured before the start for the start itself to sync. Waiting for that
  // request, and a little longer, gives the tests a settled count of 1.
  void SetUp() override {
    configureSync();
    start();
    processEventsUntil([this] { return syncRequests == 1; });
    processEventsFor(100);
  }

  // Whether a change leads to a sync request within a second.
  bool pushesAfter(const std::function<void()>& change) {
    // The count is compared with its value just before the change, so earlier pushes do not
    // matter. A false result takes the full second.
    const int before = syncRequests;
    change();
    return processEventsUntil([&] { return syncRequests > before; }, 1000);
  }
};

TEST_F(SyncPushes, TheFirstActivationIsTheStartNotAReturnToTheForeground) {
  const auto becomes = [](Qt::ApplicationState state) {
    // Emitted by hand, because a test has no window that the system would bring to the front.
    emit qGuiApp->applicationStateChanged(state);
    processEventsFor(300);
  };
  becomes(Qt::ApplicationActive);
  EXPECT_EQ(syncRequests, 1) << "the start synced already";
  // Leaving the foreground sends nothing itself, but it makes the next activation count as a
  // return.
  becomes(Qt::ApplicationInactive);
  EXPECT_EQ(syncRequests, 1);
  becomes(Qt::ApplicationActive);
  EXPECT_EQ(syncRequests, 2) << "back in front after leaving it";
}

TEST_F(SyncPushes, LocalChangesPushButPermanentDeletionsDoNot) {
  const qint64 id = store->createReminder(kNow + kMinute, QStringLiteral("x")).id;
  EXPECT_TRUE(pushesAfter([&] { controller->_renameReminder(id, QStringLiteral("y")); }));
  EXPECT_TRUE(pushesAfter([&] { controller->_deleteReminder(id); }));
  // The reminder is already in the trash, and its deletion was pushed by the line above; removing
  // it for good is a local matter.
  EXPECT_FALSE(pushesAfter([&] { controller->_permanentlyDeleteReminder(id); }));
  const qint64 other = store->createReminder(kNow + kMinute, QStringLiteral("z")).id;
  // Set through the store, past the controller, so the trash is filled without causing a push of
  // its own.
  store->setStatus(other, ReminderStatus::cancelled);
  EXPECT_FALSE(pushesAfter([&] { controller->_clearTrash(); }));
  EXPECT_TRUE(store->listTrash().empty());
}

class Delivery : public ControllerFixture {
 protected:
  void SetUp() override {
    // Background update checks are turned off so that resumed() drives the scheduler without
    // update requests.
    saveSettings({.lang = AppLang::ru, .autoCheckUpdates = false});
    start(QStringLiteral("ru"));
  }

  std::vector<QString> shownBodies() const {
    std::vector<QString> bodies;
    for (const HostCall& call : callsNamed("showNotification")) {
      bodies.push_back(*call.arguments.textAt("body"));
    }
    return bodies;
  }

  // Moves the clock and lets the scheduler run as when the app comes back to the front.
  void tickAt(qint64 atMs, qint64 id, qint64 expectedNagCount) {
    // The clock has to move before resumed(), because the scheduler compares due times with it.
    clock.setMs(atMs);
    controller->resumed();
    // When the expected count is already reached, as with 0 at the due time, this returns at once;
    // the 50 ms after it then give the scheduler its time.
    processEventsUntil([&] { return reminder(id).nagCount == expectedNagCount; });
    processEventsFor(50);
  }
};

// Follows one reminder from creation to its third repeat. The host gets the due notification and
// two repeats ahead of time, and afterwards the clock is moved to each moment in turn.
TEST_F(Delivery, ACreatedReminderIsPreScheduledThenRepeatedOnTheNagSchedule) {
  const qint64 due = kNow + 10 * kMinute;
  controller->_createReminder(due, QStringLiteral("купить хлеб"));
  const qint64 id = store->listActive().at(0).id;

  processEventsUntil([this] { return !callsNamed("syncScheduledNotifications").empty(); });
  // Copied, because callsNamed returns a temporary list that is gone after this statement.
  const Value::List items =
      *callsNamed("syncScheduledNotifications").back().arguments["items"].asList();
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[0]["title"], Value(QStringLiteral("купить хлеб")));
  EXPECT_EQ(items[0]["body"], Value(QStringLiteral("🔔 Напоминание")));
  EXPECT_EQ(items[0]["dueAtMs"], Value(due));
  EXPECT_EQ(items[1]["suffix"], Value(QStringLiteral("nag1")));
  EXPECT_EQ(items[1]["dueAtMs"], Value(due + 45 * kMinute));
  EXPECT_EQ(items[2]["body"], Value(QStringLiteral("🔁 Повторное напоминание")));
  EXPECT_EQ(items[2]["dueAtMs"], Value(due + 345 * kMinute));

  tickAt(due, id, 0);
  EXPECT_EQ(reminder(id).status, ReminderStatus::sent);
  EXPECT_TRUE(shownBodies().empty()) << "the host shows the notification it was given ahead";

  const QString repeat = QStringLiteral("🔁 Повторное напоминание");
  // Unlike the due notification, a repeat is shown by the controller when its time comes, although
  // the host was given it ahead as well.
  tickAt(due + 45 * kMinute, id, 1);
  EXPECT_EQ(shownBodies(), std::vector<QString>{repeat});
  tickAt(due + 345 * kMinute, id, 2);
  EXPECT_EQ(shownBodies(), std::vector<QString>(2, repeat));
  // The third repeat follows a day after the second and has no entry scheduled ahead.
  tickAt(due + 345 * kMinute + 24 * 60 * kMinute, id, 3);
  EXPECT_EQ(shownBodies(), std::vector<QString>(3, repeat));
  EXPECT_EQ(callsNamed("showNotification").back().arguments["title"],
            Value(QStringLiteral("купить хлеб")));
}

class Updates : public ControllerFixture {
 protected:
  // Waits for the check to finish, so the request count and the offer can be read straight
  // afterwards. Without an interval, the time of the last check does not matter.
  void check(std::optional<std::chrono::milliseconds> minInterval = std::nullopt) {
    testing::awaitTask(controller->_checkUpdatesInBackground(minInterval));
  }

  std::optional<qint64> offeredBuild() const {
    const auto& info = controller->updateInfo();
    return info ? std::optional(info->release().build()) : std::nullopt;
  }
};

// Covers both ways to a background check: the direct call and the return to the foreground.
TEST_F(Updates, NothingIsAskedWhileBackgroundChecksAreOff) {
  saveSettings({.autoCheckUpdates = false});
  start();
  check();
  controller->resumed();
  processEventsFor(200);
  EXPECT_EQ(updateRequests, 0);
}

TEST_F(Updates, ReturningToTheFrontChecksAtMostOnceAnHour) {
  start();
  check();
  EXPECT_EQ(updateRequests, 1);
  EXPECT_EQ(offeredBuild(), 21);
  // At 30 minutes the check is skipped. At 61 minutes it runs, although only 31 have passed since
  // the skipped one, so the hour is counted from the last check that really asked.
  clock.advanceMs(30 * kMinute);
  check(TickvaleAppState::kResumeUpdateInterval);
  EXPECT_EQ(updateRequests, 1);
  clock.advanceMs(31 * kMinute);
  check(TickvaleAppState::kResumeUpdateInterval);
  EXPECT_EQ(updateRequests, 2);
}

// The dismissal is remembered by build: the same version 1.4.0 is offered again once its build
// goes from 21 to 22.
TEST_F(Updates, ADismissedReleaseStaysAwayUntilAnotherBuildComes) {
  start();
  check();
  ASSERT_EQ(offeredBuild(), 21);
  controller->dismissUpdate();
  EXPECT_EQ(offeredBuild(), std::nullopt);
  check();
  EXPECT_EQ(offeredBuild(), std::nullopt);
  offerRelease("1.4.0", 22);
  check();
  EXPECT_EQ(offeredBuild(), 22);
}

// The refused second install must not clear the mark that an install is running. If it did, the
// check after it would send a request while the first is still under way.
TEST_F(Updates, ARefusedSecondInstallLeavesBackgroundChecksAwayUntilTheFirstEnds) {
  holdInstalls = true;
  start();
  check();
  ASSERT_TRUE(controller->updateInfo().has_value());
  // Copied, so both installs use the same release even if the offer changes in between.
  const ReleasePackage release = controller->updateInfo()->release();
  // The task starts running at once and then waits for the host; it is kept so that it can be
  // awaited after the host answers.
  QCoro::Task<> first = controller->_installUpdate(release, {});
  ASSERT_TRUE(processEventsUntil([this] { return heldInstall.has_value(); }));

  QString secondCode;
  // If nothing is thrown, secondCode stays empty and the comparison below fails.
  try {
    testing::awaitTask(controller->_installUpdate(release, {}));
  } catch (const UpdateException& error) {
    secondCode = error.code();
  }
  EXPECT_EQ(secondCode, "busy");
  check();
  EXPECT_EQ(updateRequests, 1) << "no background check while the first install runs";

  // The first install is awaited to its end before the next check, so the check cannot run while
  // the install is still finishing.
  heldInstall->success();
  testing::awaitTask(std::move(first));
  check();
  EXPECT_EQ(updateRequests, 2);
}

TEST_F(Updates, AnUpToDateAnswerWithdrawsTheOffer) {
  start();
  check();
  ASSERT_EQ(offeredBuild(), 21);
  // The server now answers with build 20, which counts as up to date, so the offer of build 21
  // must disappear and not linger from the earlier check.
  offerRelease("1.4.0", 20);
  check();
  EXPECT_EQ(offeredBuild(), std::nullopt);
}

}  // namespace
}  // namespace tickvale
