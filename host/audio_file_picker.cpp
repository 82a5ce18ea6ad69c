/*
 * Queues every caller of pick() and serves them all from a single file dialog: the first request
 * opens it, and its finished signal hands one value to the whole queue through answer().
 */
#include "host/audio_file_picker.h"

#include <QFileDialog>

namespace tickvale {
namespace {

QStringList audioNameFilters() {
  return {
      QStringLiteral("Audio (*.wav *.wave *.aif *.aiff *.aifc *.caf *.mp3 *.m4a *.m4b *.aac "
                     "*.mp4 *.ogg *.oga *.opus *.flac)"),
  };
}

}  // namespace

AudioFilePicker::AudioFilePicker(QObject* parent) : QObject(parent) {}

// The dialog has no parent, so one still open is deleted here; a null pointer makes this a no-op.
AudioFilePicker::~AudioFilePicker() { delete _dialog; }

void AudioFilePicker::pick(MethodResult result) {
  _waiting.push_back(std::move(result));
  if (!_dialog) {
    auto* dialog = new QFileDialog();
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setNameFilters(audioNameFilters());
    connect(dialog, &QFileDialog::finished, this, [this, dialog](int outcome) {
      // The dialog deletes itself later; a request from now on opens a new one.
      _dialog = nullptr;
      const QStringList files = dialog->selectedFiles();
      const bool chosen = outcome == QDialog::Accepted && !files.isEmpty();
      answer(chosen ? Value(files.first()) : Value());
    });
    _dialog = dialog;
    dialog->open();
  }
  _dialog->raise();
  _dialog->activateWindow();
}

void AudioFilePicker::answer(const Value& value) {
  // std::exchange empties the queue before a callback runs, so one that calls pick() again joins a
  // fresh queue.
  for (const MethodResult& result : std::exchange(_waiting, {})) result.success(value);
}

}  // namespace tickvale
