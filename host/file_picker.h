#pragma once

#include <QFileDialog>
#include <QObject>
#include <QPointer>
#include <QStringList>

#include <vector>

#include "engine/method_channel.h"

namespace tickvale {

// Lets the user choose one file without blocking the event loop; the answer (the path, or null
// on cancel) follows when the dialog closes. A second request while the dialog is open brings
// it forward and gets the same answer.
class FilePicker : public QObject {
  Q_OBJECT

 public:
  // What the dialog asks for.
  struct Choice {
    QStringList nameFilters;
    // Save: any name, an existing file replaced only after the dialog asked; else an existing
    // file to open.
    bool save = false;
    // The name a save dialog starts with, and the suffix given to a name typed without one.
    QString suggestedName{};
    QString defaultSuffix{};
  };

  static Choice audioToOpen();
  static Choice calendarToOpen();
  static Choice calendarToSave(const QString& suggestedName);

  explicit FilePicker(QObject* parent = nullptr);
  ~FilePicker() override;

  void pick(const Choice& choice, MethodResult result);

  // The open dialog, or null.
  QFileDialog* dialog() const { return _dialog; }

 private:
  QFileDialog* openDialog(const Choice& choice);
  void answer(const Value& value);

  QPointer<QFileDialog> _dialog;
  std::vector<MethodResult> _waiting;
};

}  // namespace tickvale
