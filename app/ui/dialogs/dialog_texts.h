#pragma once

#include <QString>

#include "core/i18n/app_lang.h"

namespace tickvale {

// The texts of the card dialogs, in the interface language.
class DialogTexts {
 public:
  static DialogTexts of(AppLang lang) { return DialogTexts(lang); }

  QString rescheduleTitle() const;
  QString renameTitle() const;
  QString cancel() const;
  QString save() const;
  // Confirms the time shown in the time picker.
  QString pickTime() const;
  QString previousMonth() const;
  QString nextMonth() const;

 private:
  explicit DialogTexts(AppLang lang) : _lang(lang) {}

  QString pick(const QString& ru, const QString& en, const QString& fr) const {
    return pickText(_lang, ru, en, fr);
  }

  AppLang _lang;
};

}  // namespace tickvale
