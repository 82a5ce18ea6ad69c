/*
 * Pure text rules for the composer, with no state between calls.
 */
#include "ui/composer/composer_rules.h"

namespace tickvale {
QString withEmDashes(QString text) {
  return text.replace(QStringLiteral("--"), QStringLiteral("—"));
}

EditedText replaceDashes(const QString& text, int caret) {
  const QString replaced = withEmDashes(text);
  const bool caretInside = caret > 0 && caret <= text.size();
  // Replacing in the prefix alone counts the characters lost before the caret: in "a--b" with the
  // caret at 3, "a--" becomes "a—", so it moves to 2.
  const int newCaret = caretInside ? static_cast<int>(withEmDashes(text.left(caret)).size())
                                   : static_cast<int>(replaced.size());
  return {replaced, newCaret};
}

QString withPreset(const QString& composerText, const QString& preset) {
  const QString typed = composerText.trimmed();
  return typed.isEmpty() ? preset + u' ' : typed + u' ' + preset;
}

QString samplePromptText(const QString& prompt) {
  QString text = prompt;
  return text.remove(u'«').remove(u'»');
}

}  // namespace tickvale
