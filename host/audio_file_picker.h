#pragma once

#include <QFileDialog>
#include <QObject>
#include <QPointer>

#include <vector>

#include "engine/method_channel.h"

namespace tickvale {

// Lets the user choose one audio file without blocking the event loop; the answer (the path,
// or null on cancel) follows when the dialog closes. A second request while the dialog is open
// brings it forward and gets the same answer.
class AudioFilePicker : public QObject {
  Q_OBJECT

 public:
  explicit AudioFilePicker(QObject* parent = nullptr);
  ~AudioFilePicker() override;

  void pick(MethodResult result);

  // The open dialog, or null.
  QFileDialog* dialog() const { return _dialog; }

 private:
  void answer(const Value& value);

  QPointer<QFileDialog> _dialog;
  std::vector<MethodResult> _waiting;
};

}  // namespace tickvale
