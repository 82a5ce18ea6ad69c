#pragma once

#include <QString>
#include <QStringList>

#include "core/i18n/app_lang.h"

namespace tickvale {

// The composer's texts, in the interface language.
class ComposerTexts {
 public:
  static ComposerTexts of(AppLang lang) { return ComposerTexts(lang); }

  // The field's hint; the long one carries an example for a first run.
  QString fieldHint(bool firstRun) const;
  QString draftHeader() const;
  QString collapse() const;
  QString openFullScreen() const;
  // The send button's tooltip and the create button's label.
  QString create() const;
  // The create button's label when no time was found: it says when the reminder will be due.
  QString createWithoutTime(int minutes) const;
  QString createInMinutes(int minutes) const;
  QString presetsHeading() const;
  // The title field's hint and the preview's stand-in for a missing title.
  QString titlePlaceholder() const;
  QString noTimeLine(int minutes) const;
  // Offers the line retyped in the keyboard layout it was meant for.
  QString didYouMean(const QString& line) const;
  // The other half of the day beside the preview: "or today at 10:15", and the keys that take it.
  QString otherReading(const QString& due) const;
  QString otherReadingKeys() const;
  // The fourteen quick presets, in their order.
  QStringList presets() const;

  QString createdHeading() const;
  // The banner read out as one sentence, without its emoji.
  QString createdAnnouncement(const QString& title, const QString& due) const;
  // The field's name for screen readers; its hint is read as the description.
  QString fieldName() const;

 private:
  explicit ComposerTexts(AppLang lang) : _lang(lang) {}

  QString pick(const QString& ru, const QString& en, const QString& fr) const {
    return pickText(_lang, ru, en, fr);
  }

  AppLang _lang;
};

}  // namespace tickvale
