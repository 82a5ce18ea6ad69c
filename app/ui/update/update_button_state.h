#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include <functional>
#include <optional>

#include <qcoro/qcorotask.h>

#include "controller/tickvale_app_state.h"

namespace tickvale {

// The button that installs an offered update: its label by state, the installation's stage and
// progress while it runs, and the failure's text under it afterwards. A press while installing
// is ignored.
class UpdateButtonState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("An update button's state is made with its screen")
  Q_PROPERTY(QString label READ label NOTIFY changed)
  Q_PROPERTY(bool installing READ installing NOTIFY changed)
  // The failure of the last attempt; empty when there is none.
  Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
  // The glyph's progress: the download's fraction, or negative for none.
  Q_PROPERTY(qreal glyphProgress READ glyphProgress NOTIFY changed)

 public:
  using Progress = std::function<void(UpdateStage, std::optional<double>)>;
  // Runs the installation, reporting its stages; fails with an UpdateException.
  using Installer = std::function<QCoro::Task<>(Progress)>;

  UpdateButtonState(const TickvaleAppState& controller, Installer installer,
                    QObject* parent = nullptr);

  QString label() const;
  bool installing() const { return _installing; }
  QString errorText() const;
  qreal glyphProgress() const;

  Q_INVOKABLE void press();
  // The release the button installs, by its key; none while nothing is on offer. The failure of
  // an earlier release no longer applies to another one.
  void offer(const std::optional<QString>& releaseKey);

 signals:
  void changed();

 private:
  QCoro::Task<> _install();

  const TickvaleAppState& _controller;
  Installer _installer;
  bool _installing = false;
  UpdateStage _stage = UpdateStage::downloading;
  std::optional<double> _fraction;
  // The failure's code; its text is written in the interface language of the moment.
  std::optional<QString> _failure;
  std::optional<QString> _releaseKey;
  AppLang _lang;
};

}  // namespace tickvale
