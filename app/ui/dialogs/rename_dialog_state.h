#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "controller/tickvale_app_state.h"
#include "ui/home/card_actions.h"

namespace tickvale {

// The "Rename" dialog of a card: the reminder's text to edit; saving an empty or unchanged text
// does nothing.
class RenameDialogState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The rename dialog belongs to the home screen")
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
  // The reminder's text when the dialog opened.
  Q_PROPERTY(QString initialText READ initialText NOTIFY shownChanged)
  Q_PROPERTY(QString title READ title NOTIFY shownChanged)
  Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY shownChanged)
  Q_PROPERTY(QString saveLabel READ saveLabel NOTIFY shownChanged)

 public:
  RenameDialogState(const TickvaleAppState& controller, CardActions& actions,
                    QObject* parent = nullptr);

  bool shown() const { return _reminderId != 0; }
  const QString& initialText() const { return _initialText; }
  QString title() const;
  QString cancelLabel() const;
  QString saveLabel() const;

  void openFor(qint64 reminderId);
  // Save and Enter: closes, and renames when the trimmed text is new and not empty.
  Q_INVOKABLE void save(const QString& text);
  Q_INVOKABLE void cancel();

 signals:
  void shownChanged();

 private:
  const TickvaleAppState& _controller;
  CardActions& _actions;
  qint64 _reminderId = 0;
  QString _initialText;
};

}  // namespace tickvale
