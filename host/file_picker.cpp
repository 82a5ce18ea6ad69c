/*
 * Turns a request for a file into a non-modal-loop dialog and a later answer. A caller's result is
 * queued first, then a dialog is opened or the open one raised. When the dialog finishes, the
 * whole queue gets one value.
 */
#include "host/file_picker.h"

#include <QFileDialog>

namespace tickvale {
namespace {

const QString kCalendarFilter = QStringLiteral("iCalendar (*.ics)");

}  // namespace

FilePicker::Choice FilePicker::audioToOpen() {
  return {.nameFilters = {
              QStringLiteral("Audio (*.wav *.wave *.aif *.aiff *.aifc *.caf *.mp3 *.m4a *.m4b "
                             "*.aac *.mp4 *.ogg *.oga *.opus *.flac)"),
          }};
}

FilePicker::Choice FilePicker::calendarToOpen() { return {.nameFilters = {kCalendarFilter}}; }

FilePicker::Choice FilePicker::calendarToSave(const QString& suggestedName) {
  return {.nameFilters = {kCalendarFilter},
          .save = true,
          .suggestedName = suggestedName,
          .defaultSuffix = QStringLiteral("ics")};
}

FilePicker::FilePicker(QObject* parent) : QObject(parent) {}

// The dialog has no parent, so one still open must be deleted here; a null pointer is harmless.
FilePicker::~FilePicker() { delete _dialog; }

void FilePicker::pick(const Choice& choice, MethodResult result) {
  _waiting.push_back(std::move(result));
  // While a dialog is open, the new choice is ignored; only its result joins the queue.
  if (!_dialog) _dialog = openDialog(choice);
  _dialog->raise();
  _dialog->activateWindow();
}

QFileDialog* FilePicker::openDialog(const Choice& choice) {
  auto* dialog = new QFileDialog();
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  dialog->setNameFilters(choice.nameFilters);
  if (choice.save) {
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A typed "plan" comes back as "plan.ics".
    dialog->setDefaultSuffix(choice.defaultSuffix);
    if (!choice.suggestedName.isEmpty()) dialog->selectFile(choice.suggestedName);
  } else {
    dialog->setFileMode(QFileDialog::ExistingFile);
  }
  connect(dialog, &QFileDialog::finished, this, [this, dialog](int outcome) {
    // The dialog deletes itself later; a request from now on opens a new one.
    _dialog = nullptr;
    const QStringList files = dialog->selectedFiles();
    // A cancelled dialog can still list a path, so the outcome decides too.
    const bool chosen = outcome == QDialog::Accepted && !files.isEmpty();
    answer(chosen ? Value(files.first()) : Value());
  });
  dialog->open();
  return dialog;
}

void FilePicker::answer(const Value& value) {
  // Emptying the queue before answering lets a callback call pick again without disturbing this
  // loop.
  for (const MethodResult& result : std::exchange(_waiting, {})) result.success(value);
}

}  // namespace tickvale
