/*
 * Checks two rules for stored data: how a status name is turned back into a ReminderStatus, and
 * when AppSettings counts as ready to sync. The settings tests build their objects through
 * copyWith, so the sync test also relies on the field replacement that the last test checks.
 */
#include <gtest/gtest.h>

#include "core/models/app_settings.h"
#include "core/models/reminder_status.h"

namespace tickvale {
namespace {

TEST(ReminderStatusTest, OnlyExactStoredNamesMatchEverythingElseIsScheduled) {
  for (ReminderStatus status : kReminderStatuses) {
    EXPECT_EQ(reminderStatusFromString(toString(status)), status);
  }
  // Near misses in case or spacing are not repaired: "Done" and "cancelled " become scheduled just
  // like an unknown word.
  for (const char* text : {"", "Done", "SENT", " note", "cancelled ", "deleted"}) {
    EXPECT_EQ(reminderStatusFromString(QString::fromLatin1(text)), ReminderStatus::scheduled)
        << "'" << text << "'";
  }
}

TEST(AppSettingsTest, SyncIsConfiguredWithItSwitchedOnAServerAndATwentyCharacterKey) {
  const QString twenty = QStringLiteral("0123456789abcdefghij");
  const struct {
    bool enabled;
    const char* url;
    QString key;
    bool configured;
  } cases[] = {
      {true, "https://s.example", twenty, true},
      {true, "https://s.example", twenty.left(19), false},
      {true, "https://s.example", QStringLiteral("  ") + twenty + QStringLiteral("\n"), true},
      {true, "https://s.example", QStringLiteral(" ") + twenty.left(19) + QStringLiteral(" "),
       false},
      {true, "   ", twenty, false},
      {false, "https://s.example", twenty, false},
  };
  // The key is trimmed before its length is compared with 20. Nineteen characters with a space on
  // either side make 21 but still fail, while twenty with spaces and a line break around them
  // pass. A URL of spaces counts as no server.
  for (const auto& c : cases) {
    const AppSettings settings = AppSettings{}.copyWith(
        {.syncEnabled = c.enabled, .syncServerUrl = QString::fromLatin1(c.url), .syncKey = c.key});
    EXPECT_EQ(settings.syncConfigured(), c.configured)
        << c.enabled << " '" << c.url << "' '" << c.key.toStdString() << "'";
  }
}

TEST(AppSettingsTest, CopyWithReplacesOnlyTheGivenFields) {
  AppSettings original;
  original.sttApiKey = QStringLiteral("secret");
  original.eveningHour = 21;

  EXPECT_EQ(original.copyWith({}), original);

  // Designated initialisers must follow the order in which the fields are declared, so a field
  // added to this call has to go in at its declared place.
  const AppSettings changed = original.copyWith({.lang = AppLang::fr,
                                                 .menuBarDisplay = MenuBarDisplay::bell,
                                                 .eveningHour = 18,
                                                 .soundEnabled = false,
                                                 .syncKey = QString()});
  AppSettings expected = original;
  expected.lang = AppLang::fr;
  expected.menuBarDisplay = MenuBarDisplay::bell;
  expected.eveningHour = 18;
  expected.soundEnabled = false;
  EXPECT_EQ(changed, expected);
  // Checked separately so that a lost key is noticed even if operator== did not compare this
  // field.
  EXPECT_EQ(changed.sttApiKey, QStringLiteral("secret"));
}

}  // namespace
}  // namespace tickvale
