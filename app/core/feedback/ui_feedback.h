#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

#include <qcoro/qcorotask.h>

#include "engine/clock.h"
#include "core/feedback/ui_sound.h"
#include "engine/method_channel.h"

namespace tickvale {

// Plays the short sounds that confirm the user's actions. App cannot play sound itself: it
// copies each packaged sound once per run into the folder "tickvale-sfx" of the temporary
// directory and asks the host to play that file. At most one sound starts per 60 ms, whichever
// it is. Failures never reach the action that asked for the sound; they go to the debug log.
//
// Its state belongs to the whole run, so there are no instances: the controller sets the
// channel and the enabled flag at start; tests may also set the clock and the temporary
// directory, and begin a fresh run with resetRun.
class UiFeedback {
 public:
  UiFeedback() = delete;

  static constexpr qint64 kMinIntervalMs = 60;

  static bool enabled();
  static void setEnabled(bool enabled);

  // App's end of the channel to the host; none leaves every sound unplayed.
  static void setChannel(MethodChannel* channel);
  static void setClock(const Clock& clock);
  // The directory that receives "tickvale-sfx".
  static void setTemporaryDirectory(const QString& directory);

  // Forgets the run's state: disabled, no channel, the system clock, the default temporary
  // directory, no sound played and nothing extracted. Sounds requested but not started are
  // dropped.
  static void resetRun();

  static void acted() { play(UiSound::tap); }
  static void created() { play(UiSound::create); }
  static void completed() { play(UiSound::complete); }
  static void deleted() { play(UiSound::delete_); }

  // Returns at once; extraction and playback follow on the event loop.
  static void play(UiSound sound);

 private:
  static QCoro::Task<> _play(UiSound sound);
  static std::optional<QString> _pathOf(UiSound sound);
  static std::optional<QString> _extract(UiSound sound);
};

}  // namespace tickvale
