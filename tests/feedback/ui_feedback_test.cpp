/*
 * Follows a user action from the static sound player UiFeedback to the file path that reaches the
 * host. The fixture links two channels and records each requested path, and startRun points the
 * player at its channel, clock and temporary directory. The player's state is static and outlives
 * a test, so it is reset before every run and again in TearDown. Time is moved by hand, which
 * makes the gap between sounds exact, while extraction and delivery are awaited by pumping events.
 */
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include "core/feedback/ui_feedback.h"
#include "engine/method_channel.h"
#include "manual_clock.h"

namespace tickvale::testing {
namespace {

QByteArray assetBytes(UiSound sound) {
  QFile asset(assetPath(sound));
  return asset.open(QIODevice::ReadOnly) ? asset.readAll() : QByteArray();
}

QByteArray fileBytes(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A failed ASSERT returns from this helper alone; the calling test goes on with the failure
  // recorded.
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(bytes);
}

// Debug-log lines written while it lives.
class LogCapture {
 public:
  LogCapture() {
    // The list is static and still holds what an earlier capture collected.
    _lines().clear();
    _previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&,
                                          const QString& line) { _lines().push_back(line); });
  }
  ~LogCapture() { qInstallMessageHandler(_previous); }
  const std::vector<QString>& lines() const { return _lines(); }

 private:
  // The message handler is a plain function pointer, so its lambda cannot capture the object. The
  // lines live in a static list that captures share, which means one capture at a time.
  static std::vector<QString>& _lines() {
    static std::vector<QString> lines;
    return lines;
  }
  QtMessageHandler _previous;
};

// A fresh run of the sound player whose requests reach a host that records the paths it is
// asked to play.
class UiFeedbackTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temporary.isValid());
    MethodChannel::link(app, host);
    host.setMethodCallHandler([this](const MethodCall& call, const MethodResult& result) {
      // A call without a path is recorded as an empty string, so it still shows up in the
      // comparisons.
      played.push_back(call.arguments.textAt(QStringLiteral("path")).value_or(QString()));
      // Read when the call arrives, so a test can switch between failure and success along the
      // way.
      if (hostError) {
        result.error(QStringLiteral("X"), QStringLiteral("no audio device"));
      } else {
        result.success();
      }
    });
    startRun();
  }

  // What the controller does at start, with this test's host, clock and directory.
  void startRun() {
    UiFeedback::resetRun();
    UiFeedback::setChannel(&app);
    UiFeedback::setClock(clock);
    UiFeedback::setTemporaryDirectory(temporary.path());
    UiFeedback::setEnabled(true);
  }

  // The player was given the address of app, so it has to let go before the fixture's members are
  // destroyed.
  void TearDown() override { UiFeedback::resetRun(); }

  QString folder() const { return temporary.filePath(QStringLiteral("tickvale-sfx")); }
  QString copyOf(UiSound sound) const { return QDir(folder()).filePath(fileName(sound)); }

  // Plays one sound well after the previous one and waits until the host has it.
  void playAndWait(UiSound sound) {
    // Far more than the 60 ms that must lie between two sounds, so the previous one cannot
    // suppress this one.
    clock.advanceMs(1000);
    // Counting from here lets the helper work when earlier sounds are still in the list.
    const size_t before = played.size();
    UiFeedback::play(sound);
    // Limits the wait to five seconds, so a sound that never arrives fails the test instead of
    // hanging it.
    QDeadlineTimer deadline(5000);
    while (played.size() == before && !deadline.hasExpired()) QCoreApplication::processEvents();
    ASSERT_EQ(played.size(), before + 1);
  }

  // Gives queued starts and calls every chance to arrive, for checks that nothing happened.
  static void settle() {
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
  }

  QTemporaryDir temporary;
  ManualClock clock{1'767'225'600'000};
  MethodChannel app{QStringLiteral("org.tickvale/macos")};
  MethodChannel host{QStringLiteral("org.tickvale/macos")};
  std::vector<QString> played;
  bool hostError = false;
};

TEST_F(UiFeedbackTest, EachActionPlaysItsPackagedSoundFromACopyInTheSoundFolder) {
  const struct {
    std::function<void()> action;
    UiSound sound;
  } cases[] = {
      {UiFeedback::acted, UiSound::tap},
      {UiFeedback::created, UiSound::create},
      {UiFeedback::completed, UiSound::complete},
      {UiFeedback::deleted, UiSound::delete_},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(toString(c.sound).toStdString());
    // Keeps the gap between sounds from silencing the next case.
    clock.advanceMs(1000);
    c.action();
    // Directly after the action the copy must not exist yet: extraction happens later, while
    // events are processed.
    EXPECT_FALSE(QFile::exists(copyOf(c.sound))) << "the action is not kept waiting";
    QDeadlineTimer deadline(5000);
    while (played.empty() && !deadline.hasExpired()) QCoreApplication::processEvents();
    EXPECT_EQ(played, std::vector<QString>{copyOf(c.sound)});
    const QByteArray asset = assetBytes(c.sound);
    // Also catches an unreadable asset. assetBytes would return nothing for it, and two empty
    // arrays would pass the comparison below.
    EXPECT_TRUE(asset.startsWith("RIFF")) << "packaged as a WAV file";
    EXPECT_EQ(fileBytes(copyOf(c.sound)), asset);
    played.clear();
  }
  EXPECT_EQ(QFile::permissions(folder()) & (QFile::WriteGroup | QFile::WriteOther), 0);
}

TEST_F(UiFeedbackTest, DisabledSoundsAreNeitherExtractedNorPlayed) {
  UiFeedback::setEnabled(false);
  UiFeedback::completed();
  settle();
  EXPECT_TRUE(played.empty());
  EXPECT_FALSE(QDir(folder()).exists());

  UiFeedback::setEnabled(true);
  // Exactly one new sound is expected, so the action made while disabled must not be caught up on.
  playAndWait(UiSound::complete);
}

TEST_F(UiFeedbackTest, OneSoundPer60MillisecondsWhicheverItIs) {
  // The times are relative to the step before. At 59 ms two actions stay silent, and at 60 ms the
  // next one is heard, so a silent attempt does not restart the gap. Then 30 ms after that sound
  // is too early again. Setting the clock back an hour makes the elapsed time negative, which must
  // not silence sounds until the old time is reached.
  const struct {
    qint64 afterMs;
    std::function<void()> action;
    std::optional<UiSound> heard;
  } steps[] = {
      {0, UiFeedback::completed, UiSound::complete},
      {59, UiFeedback::completed, std::nullopt},
      {0, UiFeedback::deleted, std::nullopt},
      {1, UiFeedback::acted, UiSound::tap},  // 60 ms after the last one started
      {30, UiFeedback::created, std::nullopt},
      {-3'600'000, UiFeedback::created, UiSound::create},  // the clock was set back
      {10, UiFeedback::acted, std::nullopt},
  };
  std::vector<QString> expected;
  for (const auto& step : steps) {
    clock.advanceMs(step.afterMs);
    step.action();
    if (step.heard) expected.push_back(copyOf(*step.heard));
  }
  // Nothing was drained between the steps, so the three sounds must also arrive in the order of
  // their actions.
  settle();
  EXPECT_EQ(played, expected);
}

TEST_F(UiFeedbackTest, ALeftoverCopyOfTheRightLengthIsReusedAndOneOfAnotherLengthRewritten) {
  ASSERT_TRUE(QDir().mkdir(folder()));
  // Has the right length but the wrong content. It survives, which shows that the length alone
  // decides whether a copy is reused.
  const QByteArray sameLength(assetBytes(UiSound::complete).size(), 'x');
  writeFile(copyOf(UiSound::complete), sameLength);
  writeFile(copyOf(UiSound::delete_), "an older, shorter sound");

  playAndWait(UiSound::complete);
  playAndWait(UiSound::delete_);
  EXPECT_EQ(fileBytes(copyOf(UiSound::complete)), sameLength);
  EXPECT_EQ(fileBytes(copyOf(UiSound::delete_)), assetBytes(UiSound::delete_));

  // Within one run a sound is extracted once: a copy changed since is not looked at again.
  writeFile(copyOf(UiSound::delete_), "changed");
  playAndWait(UiSound::delete_);
  EXPECT_EQ(fileBytes(copyOf(UiSound::delete_)), QByteArray("changed"));

  // The copy on disk is now the 7 bytes of "changed", so a run that looks at it again finds
  // another length and rewrites it.
  startRun();
  playAndWait(UiSound::delete_);
  EXPECT_EQ(fileBytes(copyOf(UiSound::delete_)), assetBytes(UiSound::delete_))
      << "the next run checks again";
}

TEST_F(UiFeedbackTest, AFailedExtractionOnlyLogsAndLeavesThatSoundSilentForTheRun) {
  LogCapture log;
  // A plain file under the folder's name makes it impossible to create the folder.
  writeFile(folder(), "a file where the folder should be");
  clock.advanceMs(1000);
  UiFeedback::completed();
  settle();
  EXPECT_TRUE(played.empty());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.lines()[0].startsWith(QStringLiteral("UiFeedback extract failed: ")))
      << log.lines()[0].toStdString();

  // With the obstacle gone an extraction could succeed, so continued silence shows that the
  // failure is remembered.
  ASSERT_TRUE(QFile::remove(folder()));
  clock.advanceMs(1000);
  UiFeedback::completed();
  settle();
  EXPECT_TRUE(played.empty());
  EXPECT_EQ(log.lines().size(), 1u) << "not tried again in this run";

  // The failure belongs to one sound; another one can still create the folder and play.
  playAndWait(UiSound::tap);
}

TEST_F(UiFeedbackTest, AFolderOthersCanWriteIntoIsNotUsed) {
  LogCapture log;
  ASSERT_TRUE(QDir().mkdir(folder()));
  // Set explicitly, because the mode mkdir gives depends on the process umask. Others may write
  // here, which is what the player must refuse.
  ASSERT_TRUE(QFile::setPermissions(folder(), QFile::ReadOwner | QFile::WriteOwner |
                                                  QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::WriteOther | QFile::ExeOther));
  clock.advanceMs(1000);
  UiFeedback::acted();
  settle();
  EXPECT_TRUE(played.empty());
  EXPECT_FALSE(QFile::exists(copyOf(UiSound::tap)));
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.lines()[0].startsWith(QStringLiteral("UiFeedback extract failed: ")));
}

TEST_F(UiFeedbackTest, AHostFailureOnlyLogs) {
  LogCapture log;
  hostError = true;
  // The host records the path before it answers with the error, so waiting for the sound still
  // works. The error travels back afterwards, hence the settling before the log is read.
  playAndWait(UiSound::create);
  settle();
  EXPECT_EQ(log.lines(), std::vector<QString>{QStringLiteral("UiFeedback: X: no audio device")});

  hostError = false;
  // Without a channel the sound cannot be requested at all, and this too ends as a log line.
  UiFeedback::setChannel(nullptr);
  clock.advanceMs(1000);
  UiFeedback::created();
  settle();
  EXPECT_EQ(log.lines().back(), QStringLiteral("UiFeedback: no channel to the host"));
}

}  // namespace
}  // namespace tickvale::testing
