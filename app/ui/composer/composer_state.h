#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QStringList>

#include <optional>

#include "controller/tickvale_app_state.h"
#include "core/nlp/parsed_reminder.h"
#include "engine/clock.h"

namespace tickvale {

// The composer: the typed line, what the parser reads from it, the preview of the reminder it
// would make, and whether it can be made. The text is parsed again on every change, and by
// refresh() when the clock or the settings moved.
class ComposerState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The composer's state belongs to the home screen")
  Q_PROPERTY(QString text READ text NOTIFY changed)
  // The second field, for a title when the line held only a time.
  Q_PROPERTY(QString titleText READ titleText WRITE setTitleText NOTIFY changed)
  Q_PROPERTY(bool hasParse READ hasParse NOTIFY changed)
  Q_PROPERTY(bool titleMissing READ titleMissing NOTIFY changed)
  Q_PROPERTY(bool noTime READ noTime NOTIFY changed)
  Q_PROPERTY(bool canCreate READ canCreate NOTIFY changed)
  Q_PROPERTY(bool hasText READ hasText NOTIFY changed)
  // The preview: the title (or the placeholder when missing), the due time, "(in 2 h)".
  Q_PROPERTY(QString previewTitle READ previewTitle NOTIFY changed)
  Q_PROPERTY(QString previewDue READ previewDue NOTIFY changed)
  Q_PROPERTY(QString previewRelative READ previewRelative NOTIFY changed)
  Q_PROPERTY(QString hint READ hint NOTIFY changed)
  Q_PROPERTY(QString createLabel READ createLabel NOTIFY changed)
  Q_PROPERTY(QString noTimeLine READ noTimeLine NOTIFY changed)
  Q_PROPERTY(QString createToolTip READ createToolTip NOTIFY changed)
  Q_PROPERTY(QString draftHeader READ draftHeader NOTIFY changed)
  Q_PROPERTY(QString collapseToolTip READ collapseToolTip NOTIFY changed)
  Q_PROPERTY(QString fieldName READ fieldName NOTIFY changed)
  Q_PROPERTY(QString fullScreenToolTip READ fullScreenToolTip NOTIFY changed)
  Q_PROPERTY(QString presetsHeading READ presetsHeading NOTIFY changed)
  Q_PROPERTY(QString titlePlaceholder READ titlePlaceholder NOTIFY changed)
  Q_PROPERTY(QStringList presets READ presets NOTIFY changed)
  // "Did you mean «…»?" when the line reads as a reminder only retyped in another keyboard
  // layout; empty otherwise.
  Q_PROPERTY(QString layoutSuggestion READ layoutSuggestion NOTIFY changed)
  // "or today at 10:15": the other half of the day for an hour typed without saying which;
  // empty when there is none.
  Q_PROPERTY(QString otherReading READ otherReading NOTIFY changed)
  Q_PROPERTY(QString otherReadingKeys READ otherReadingKeys NOTIFY changed)

 public:
  // What a press on Create makes.
  struct Creation {
    qint64 dueAtMs = 0;
    QString title;

    bool operator==(const Creation&) const = default;
  };

  ComposerState(const TickvaleAppState& controller, const Clock& clock, QObject* parent = nullptr);

  const QString& text() const { return _text; }
  const QString& titleText() const { return _titleText; }
  const std::optional<ParsedReminder>& parsed() const { return _parsed; }
  bool hasParse() const { return _parsed.has_value(); }
  bool hasText() const { return !_text.trimmed().isEmpty(); }
  bool titleMissing() const { return _parsed && _parsed->title().isEmpty(); }
  bool noTime() const { return hasText() && !_parsed; }
  bool canCreate() const;
  QString previewTitle() const;
  QString previewDue() const;
  QString previewRelative() const;
  QString hint() const;
  QString createLabel() const;
  QString noTimeLine() const;
  QString createToolTip() const;
  QString draftHeader() const;
  QString collapseToolTip() const;
  QString fieldName() const;
  QString fullScreenToolTip() const;
  QString presetsHeading() const;
  QString titlePlaceholder() const;
  QStringList presets() const;
  QString layoutSuggestion() const;
  QString otherReading() const;
  QString otherReadingKeys() const;

  void setText(const QString& text);
  void setTitleText(const QString& text);
  // The field's own edits: "--" becomes "—". Returns where the caret belongs.
  Q_INVOKABLE int edit(const QString& text, int caret);
  Q_INVOKABLE void applyPreset(const QString& preset);
  // The clear button: both fields empty, focus back in the field.
  Q_INVOKABLE void clear();
  // Replaces the line with the retyped one that layoutSuggestion offers.
  Q_INVOKABLE void acceptLayoutSuggestion();
  // Takes the other half of the day instead; Create then uses it. Again to go back.
  Q_INVOKABLE void flipHour();
  // Parses again: the clock moved.
  void refresh();
  // The controller changed: parses again when the language or the morning hour moved, and
  // rewrites the texts when the language, the no-time minutes or the first-run hint moved.
  void followController();
  // What Create would make now; none while it cannot create.
  std::optional<Creation> creation() const;
  // After a creation: both fields empty, nothing parsed.
  void reset();

 signals:
  void changed();
  // The field is to take the focus with its caret at the end.
  void focusRequested();

 private:
  void _recomputeParse();
  // The due time Create uses: the parsed one or, flipped, its other reading.
  QDateTime _chosenDue() const;
  std::optional<QDateTime> _unchosenDue() const;

  // What the parse and the texts depend on besides the typed text.
  struct Inputs {
    AppLang lang = AppLang::en;
    int morningHour = 0;
    int noTimeMinutes = 0;
    QString hint;

    bool operator==(const Inputs&) const = default;
  };
  Inputs _inputsNow() const;

  const TickvaleAppState& _controller;
  const Clock& _clock;
  QString _text;
  QString _titleText;
  std::optional<ParsedReminder> _parsed;
  std::optional<QString> _retypedLine;
  bool _hourFlipped = false;
  Inputs _inputs;
};

}  // namespace tickvale
