/*
 * Drives one update installation from a button press and turns its progress into texts for the
 * page. A press starts a detached coroutine, which hands the installer a progress callback and
 * ends by storing either no failure or a failure code. The label, error text and glyph progress
 * are worked out from that state on each read, and a single signal tells the page to read them
 * again.
 */
#include "ui/update/update_button_state.h"

#include <QPointer>

#include "core/i18n/app_strings.h"
#include "core/update/update_exception.h"
#include "engine/detached_task.h"

namespace tickvale {

UpdateButtonState::UpdateButtonState(const TickvaleAppState& controller, Installer installer,
                                     QObject* parent)
    : QObject(parent),
      _controller(controller),
      _installer(std::move(installer)),
      _lang(controller.settings().lang) {
  connect(&controller, &TickvaleAppState::changed, this, [this] {
    // The controller's signal covers other changes too; only a new language alters the texts here.
    if (_controller.settings().lang == _lang) return;
    _lang = _controller.settings().lang;
    emit changed();
  });
}

QString UpdateButtonState::label() const {
  const AppLang lang = _controller.settings().lang;
  if (_installing) return AppStrings::of(lang).updateStageLabel(_stage, _fraction);
  if (_failure) {
    return pickText(lang, QStringLiteral("Повторить"), QStringLiteral("Try again"),
                    QStringLiteral("Réessayer"));
  }
  return pickText(lang, QStringLiteral("Обновить и перезапустить"),
                  QStringLiteral("Update and restart"),
                  QStringLiteral("Mettre à jour et redémarrer"));
}

QString UpdateButtonState::errorText() const {
  return _failure ? AppStrings::of(_controller.settings().lang).updateInstallError(*_failure)
                  : QString();
}

void UpdateButtonState::offer(const std::optional<QString>& releaseKey) {
  if (releaseKey == _releaseKey) return;
  _releaseKey = releaseKey;
  // During an installation the new key is only remembered, because the failure was already cleared
  // when it started.
  if (_installing || !_failure) return;
  _failure.reset();
  emit changed();
}

qreal UpdateButtonState::glyphProgress() const {
  const bool downloading = _installing && _stage == UpdateStage::downloading;
  return downloading && _fraction ? *_fraction : -1;
}

void UpdateButtonState::press() {
  if (_installing) return;
  runDetached(_install(), QStringLiteral("Installing the update"));
}

QCoro::Task<> UpdateButtonState::_install() {
  // The installation can outlast this object, so the callback and the code after the await check
  // this pointer before touching members.
  QPointer<UpdateButtonState> self(this);
  // Set before the first suspension, so a second press returns early.
  _installing = true;
  _stage = UpdateStage::downloading;
  _failure.reset();
  _fraction.reset();
  emit changed();
  Progress onProgress = [self](UpdateStage stage, std::optional<double> fraction) {
    if (!self) return;
    self->_stage = stage;
    self->_fraction = fraction;
    emit self->changed();
  };
  // Named, not temporaries of the awaited expression: GCC 12 destroys such temporaries twice
  // when the awaited task throws.
  QCoro::Task<> installation = _installer(std::move(onProgress));
  std::optional<QString> failure;
  try {
    co_await std::move(installation);
  } catch (const UpdateException& exception) {
    failure = exception.code();
  } catch (...) {
    // Exceptions of other types also end in a code, so the button leaves its installing state.
    failure = QStringLiteral("install");
  }
  if (!self) co_return;
  _failure = failure;
  _installing = false;
  emit changed();
}

}  // namespace tickvale
