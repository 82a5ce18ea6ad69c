/*
 * Drives the controller's calendar export and import, with the fixture's host answering
 * pickCalendarFile in place of a real chooser. A test sets calendarFileAnswer or holds the pick
 * open, runs the controller's coroutine, and then checks the toasts, the active reminders and the
 * recorded host calls. SetUp waits for the first sync request, so later ones can be counted from
 * there. The toast texts depend on the language saved before start().
 */
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "await_task.h"
#include "controller_fixture.h"
#include "engine/detached_task.h"

namespace tickvale {
namespace {

using testing::ControllerFixture;
using testing::kMinute;
using testing::kStart;
using testing::processEventsFor;
using testing::processEventsUntil;

// kStart is an inline variable defined earlier through the header, so it is initialised before
// this reads it. The fixture's clock starts at the same moment, which puts kNow plus some minutes
// in the future.
const qint64 kNow = kStart.toMSecsSinceEpoch();

// A to-do ahead and an event that has passed, as another calendar writes them.
constexpr char kOtherAppsFile[] =
    "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Other//EN\r\n"
    "BEGIN:VTODO\r\nUID:todo-1@other\r\nSUMMARY:Call the bank\r\nDUE:20261217T090000\r\n"
    "END:VTODO\r\n"
    "BEGIN:VEVENT\r\nUID:event-1@other\r\nSUMMARY:Old meeting\r\nDTSTART:20261201T090000\r\n"
    "END:VEVENT\r\nEND:VCALENDAR\r\n";

// The settings' calendar buttons, with the host's chooser answering from a directory of files.
class CalendarFiles : public ControllerFixture {
 protected:
  struct Toast {
    QString icon;
    QString text;
    QString tone;
    bool operator==(const Toast&) const = default;
  };

  void SetUp() override {
    // Settings go into the store before start() creates the controller. This call and
    // configureSync() each change only their own fields of what is stored.
    saveSettings({.lang = AppLang::en});
    configureSync();
    start();
    watchToasts();
    processEventsUntil([this] { return syncRequests == 1; });
  }

  void watchToasts() {
    // The connection belongs to this controller object and ends with it, so a test that calls
    // start() again must call this again too.
    QObject::connect(controller.get(), &TickvaleAppState::toastRequested,
                     [this](const QString& icon, const QString& text, const QString& tone) {
                       toasts.push_back({icon, text, tone});
                     });
  }

  // Without content no file is created and only the path is returned, so an export target exists
  // only once the controller has written it.
  QString file(const char* name, const QByteArray& content = {}) {
    const QString path = files.filePath(QString::fromUtf8(name));
    if (!content.isEmpty()) {
      QFile out(path);
      EXPECT_TRUE(out.open(QIODevice::WriteOnly));
      out.write(content);
    }
    return path;
  }

  std::vector<QString> activeTitles() const {
    std::vector<QString> titles;
    for (const Reminder& reminder : controller->activeReminders()) titles.push_back(reminder.text);
    return titles;
  }

  QTemporaryDir files;
  std::vector<Toast> toasts;
};

TEST_F(CalendarFiles, TheActiveRemindersGoOutAndComeBackIntoAnotherStoreAtOnce) {
  store->createReminder(kNow + 60 * kMinute, QStringLiteral("tea"));
  store->createReminder(kNow + 120 * kMinute, QStringLiteral("call mum"));
  // A third reminder that is done: the export below must count 2, not 3.
  const qint64 done = store->createReminder(kNow + kMinute, QStringLiteral("old")).id;
  store->setStatus(done, ReminderStatus::done);
  // The reminders were written straight to the store, so the controller has to reread them before
  // it exports.
  controller->_reloadFromDb();
  const QString path = file("tickvale.ics");
  calendarFileAnswer = path;

  QCoro::waitFor(controller->_exportCalendarFile());
  const auto picks = callsNamed(QStringLiteral("pickCalendarFile"));
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].arguments,
            Value(Value::Map{{"save", true}, {"suggestedName", QStringLiteral("tickvale.ics")}}));
  EXPECT_EQ(toasts, (std::vector<Toast>{{"calendarCheck", "Exported 2 reminders", "success"}}));
  ASSERT_TRUE(QFile::exists(path));

  // The settings went with the old store and must be saved again; the exported file stays, as it
  // lies in another directory.
  startWithEmptyStore();
  saveSettings({.lang = AppLang::fr});
  configureSync();
  start();
  watchToasts();
  // The counter runs on across both controllers: 1 from SetUp, 2 from this start, 3 from the
  // import.
  processEventsUntil([this] { return syncRequests == 2; });
  toasts.clear();
  // Otherwise the first recorded pick below would be the export's, where save is true.
  hostCalls.clear();
  QCoro::waitFor(controller->_importCalendarFile());
  EXPECT_EQ(callsNamed(QStringLiteral("pickCalendarFile"))[0].arguments["save"], Value(false));
  EXPECT_EQ(activeTitles(), (std::vector<QString>{"tea", "call mum"})) << "shown without a reload";
  EXPECT_EQ(toasts, (std::vector<Toast>{{"calendarCheck", "2 rappels importés", "accent"}}));
  EXPECT_TRUE(processEventsUntil([this] {
    const auto menus = callsNamed(QStringLiteral("updateMenuBar"));
    return !menus.empty() && menus.back().arguments.intAt("activeCount") == 2;
  })) << "the tray follows";
  EXPECT_TRUE(processEventsUntil([this] { return syncRequests == 3; }, 2000))
      << "the import goes to the other devices";
}

TEST_F(CalendarFiles, EachOutcomeIsOneToastAndACancelledChooserNone) {
  const QByteArray otherApps(kOtherAppsFile);
  const struct {
    const char* name;
    bool isExport;
    Value answer;
    std::vector<Toast> expected;
    // Only the titles this row adds. The store is not reset between rows, so "Call the bank" stays
    // active for the rows after it.
    std::vector<QString> active;
  } cases[] = {
      {"import cancelled", false, Value(), {}, {}},
      {"export cancelled", true, Value(), {}, {}},
      {"file from another app: its summary, a line each",
       false,
       file("other.ics", otherApps),
       {{"calendarCheck", "Imported 1 reminder\nSkipped 1 past event", "accent"}},
       {"Call the bank"}},
      {"not a calendar: nothing imported",
       false,
       file("notes.ics", "shopping: milk, bread\n"),
       {{"error", "The file is not in iCalendar format. Nothing was imported.", "danger"}},
       {}},
      {"no such folder to write into",
       true,
       files.filePath(QStringLiteral("gone/tickvale.ics")),
       {{"error", "The file could not be saved.", "danger"}},
       {}},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    toasts.clear();
    const std::vector<QString> before = activeTitles();
    calendarFileAnswer = testCase.answer;
    QCoro::waitFor(testCase.isExport ? controller->_exportCalendarFile()
                                     : controller->_importCalendarFile());
    EXPECT_EQ(toasts, testCase.expected);
    std::vector<QString> expectedActive = before;
    expectedActive.insert(expectedActive.end(), testCase.active.begin(), testCase.active.end());
    EXPECT_EQ(activeTitles(), expectedActive);
  }
  EXPECT_FALSE(QFile::exists(files.filePath(QStringLiteral("tickvale.ics"))))
      << "a cancelled export writes nothing";
}

TEST_F(CalendarFiles, ASecondPressWhileTheChooserIsOpenDoesNothing) {
  holdCalendarPicks = true;
  // Detached, because waiting here would never end: the pick is answered further down by this same
  // test.
  runDetached(controller->_exportCalendarFile(), QStringLiteral("first"));
  processEventsUntil([this] { return heldCalendarPick.has_value(); });
  runDetached(controller->_importCalendarFile(), QStringLiteral("second"));
  processEventsFor(50);
  EXPECT_EQ(callsNamed(QStringLiteral("pickCalendarFile")).size(), 1u);

  // Answering the held pick lets the first export finish; with no reminders in the store it
  // reports 0.
  heldCalendarPick->success(file("out.ics"));
  EXPECT_TRUE(processEventsUntil([this] { return !toasts.empty(); }));
  EXPECT_EQ(toasts.front().text, QStringLiteral("Exported 0 reminders"));
  holdCalendarPicks = false;
  // A cancelled chooser is enough here, since only the second request to the host counts.
  calendarFileAnswer = Value();
  QCoro::waitFor(controller->_importCalendarFile());
  EXPECT_EQ(callsNamed(QStringLiteral("pickCalendarFile")).size(), 2u)
      << "the chooser is free again";
}

}  // namespace
}  // namespace tickvale
