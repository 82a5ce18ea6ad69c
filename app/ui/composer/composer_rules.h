#pragma once

#include <QString>

namespace tickvale {

// A field's text with its caret.
struct EditedText {
  QString text;
  int caret = 0;

  bool operator==(const EditedText&) const = default;
};

// Every "--" becomes "—".
QString withEmDashes(QString text);

// The same for a field being edited. The caret stays after what it followed: at the length the text
// before it has after the same replacement, or at the end when it was at 0 or outside the text.
EditedText replaceDashes(const QString& text, int caret);

// A quick preset added to the composer's text: after a typed title, separated by a space; on
// its own, followed by a space so typing can go on.
QString withPreset(const QString& composerText, const QString& preset);

// A sample prompt as the composer takes it: without « and », other quotes kept.
QString samplePromptText(const QString& prompt);

}  // namespace tickvale
