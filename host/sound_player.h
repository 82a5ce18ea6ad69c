#pragma once

#include <QHash>
#include <QObject>
#include <QUrl>

class QSoundEffect;

namespace tickvale {

// Plays short sounds. Each sound stays loaded for the whole run, so a repeat starts at once and
// a sound still playing restarts from the beginning. Without an audio device nothing is heard
// and nothing fails.
class SoundPlayer : public QObject {
  Q_OBJECT

 public:
  explicit SoundPlayer(QObject* parent = nullptr);

  void play(const QUrl& source, qreal volume);
  // A file that does not exist or cannot be read is skipped.
  void playFile(const QString& path, qreal volume);

  // The loaded sound for source; null when it was never played.
  const QSoundEffect* loaded(const QUrl& source) const { return _sounds.value(source); }
  int loadedCount() const { return _sounds.size(); }

 private:
  QHash<QUrl, QSoundEffect*> _sounds;
};

}  // namespace tickvale
