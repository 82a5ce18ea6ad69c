#include "host/sound_player.h"

#include <QFileInfo>
#include <QSoundEffect>

namespace tickvale {

SoundPlayer::SoundPlayer(QObject* parent) : QObject(parent) {}

void SoundPlayer::play(const QUrl& source, qreal volume) {
  QSoundEffect*& sound = _sounds[source];
  if (!sound) {
    sound = new QSoundEffect(this);
    sound->setSource(source);
  }
  sound->stop();
  sound->setVolume(volume);
  // Played as soon as it has loaded when it is still loading.
  sound->play();
}

void SoundPlayer::playFile(const QString& path, qreal volume) {
  const QFileInfo file(path);
  if (!file.isFile() || !file.isReadable()) return;
  play(QUrl::fromLocalFile(file.absoluteFilePath()), volume);
}

}  // namespace tickvale
