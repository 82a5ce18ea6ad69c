/*
 * Derives the resource path and the file name of a sound from the single word in toString, so the
 * two stay in step.
 */
#include "core/feedback/ui_sound.h"

namespace tickvale {

QString toString(UiSound sound) {
  switch (sound) {
    case UiSound::tap:
      return QStringLiteral("tap");
    case UiSound::create:
      return QStringLiteral("create");
    case UiSound::complete:
      return QStringLiteral("complete");
    case UiSound::delete_:
      return QStringLiteral("delete");
  }
  Q_UNREACHABLE();
}

QString fileName(UiSound sound) { return toString(sound) + QStringLiteral(".wav"); }

// For tap this gives ":/assets/sounds/tap.wav".
QString assetPath(UiSound sound) { return QStringLiteral(":/assets/sounds/") + fileName(sound); }

}  // namespace tickvale
