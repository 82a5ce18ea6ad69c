/*
 * Turns the typed line into a previewed reminder. An edit goes through setText() to
 * _recomputeParse(), which fills either _parsed or _retypedLine, or neither, and emits changed().
 * The getters store nothing: they build their texts on demand from that result, the settings and
 * the clock, so a listener has to read them again after changed(). creation() only describes the
 * reminder; storing it and then calling reset() is left to the caller.
 */
#include "ui/composer/composer_state.h"

#include "core/nlp/due_format.h"
#include "core/nlp/keyboard_layouts.h"
#include "core/nlp/reminder_parser.h"
#include "ui/composer/composer_rules.h"
#include "ui/composer/composer_texts.h"
#include "ui/home/home_rules.h"

namespace tickvale {
// _inputs is declared last in the class because _inputsNow() reads _controller, directly and
// through hint(), so that reference must be bound first.
ComposerState::ComposerState(const TickvaleAppState& controller, const Clock& clock,
                             QObject* parent)
    : QObject(parent), _controller(controller), _clock(clock), _inputs(_inputsNow()) {}

// A line without a recognised time is enough, since creation() falls back to the default minutes.
// A line that holds only a time also needs a non-blank second field.
bool ComposerState::canCreate() const {
  if (!hasText()) return false;
  return !titleMissing() || !_titleText.trimmed().isEmpty();
}

QString ComposerState::previewTitle() const {
  if (!_parsed) return {};
  return titleMissing() ? titlePlaceholder() : _parsed->title();
}

QString ComposerState::previewDue() const {
  if (!_parsed) return {};
  return formatDueText(_chosenDue().toMSecsSinceEpoch(), _controller.settings().lang,
                       _clock.nowMs());
}

// Measured from the clock at the time of the call, so the text ages until refresh() signals that
// it should be read again.
QString ComposerState::previewRelative() const {
  if (!_parsed) return {};
  const FormattedWhen when =
      formatWhen(_chosenDue(), _controller.settings().lang, _clock.nowLocal());
  return u'(' + when.relative + u')';
}

QString ComposerState::hint() const {
  // One reminder in any state, or one note, ends the first run, even while the controller's own
  // flag is still set.
  const bool firstRun = _controller.showComposerHint() && _controller.activeReminders().empty() &&
                        _controller.completedReminders().empty() &&
                        _controller.trashedReminders().empty() && _controller.notes().empty();
  return ComposerTexts::of(_controller.settings().lang).fieldHint(firstRun);
}

QString ComposerState::createLabel() const {
  const ComposerTexts texts = ComposerTexts::of(_controller.settings().lang);
  return noTime() ? texts.createWithoutTime(_controller.settings().defaultNoTimeMinutes)
                  : texts.create();
}

QString ComposerState::noTimeLine() const {
  return ComposerTexts::of(_controller.settings().lang)
      .noTimeLine(_controller.settings().defaultNoTimeMinutes);
}

QString ComposerState::createToolTip() const {
  return ComposerTexts::of(_controller.settings().lang).create();
}

QString ComposerState::draftHeader() const {
  return ComposerTexts::of(_controller.settings().lang).draftHeader();
}

QString ComposerState::collapseToolTip() const {
  return ComposerTexts::of(_controller.settings().lang).collapse();
}

QString ComposerState::fieldName() const {
  return ComposerTexts::of(_controller.settings().lang).fieldName();
}

QString ComposerState::fullScreenToolTip() const {
  return ComposerTexts::of(_controller.settings().lang).openFullScreen();
}

QString ComposerState::presetsHeading() const {
  return ComposerTexts::of(_controller.settings().lang).presetsHeading();
}

QString ComposerState::titlePlaceholder() const {
  return ComposerTexts::of(_controller.settings().lang).titlePlaceholder();
}

QStringList ComposerState::presets() const {
  return ComposerTexts::of(_controller.settings().lang).presets();
}

QString ComposerState::layoutSuggestion() const {
  if (!_retypedLine) return {};
  return ComposerTexts::of(_controller.settings().lang).didYouMean(*_retypedLine);
}

QString ComposerState::otherReading() const {
  // After a flip this offers the parsed time again, so the line shows what flipHour() would switch
  // to.
  const std::optional<QDateTime> other = _unchosenDue();
  if (!other) return {};
  const AppLang lang = _controller.settings().lang;
  return ComposerTexts::of(lang).otherReading(
      formatDueText(other->toMSecsSinceEpoch(), lang, _clock.nowMs()));
}

QString ComposerState::otherReadingKeys() const {
  return ComposerTexts::of(_controller.settings().lang).otherReadingKeys();
}

void ComposerState::setText(const QString& text) {
  if (text == _text) return;
  _text = text;
  // A flip belongs to the line it was made on. It is dropped before the parse because
  // _recomputeParse() emits changed(), and listeners would otherwise see the new line flipped.
  _hourFlipped = false;
  _recomputeParse();
}

void ComposerState::setTitleText(const QString& text) {
  if (text == _titleText) return;
  _titleText = text;
  emit changed();
}

int ComposerState::edit(const QString& text, int caret) {
  // Without a "--" the caret goes back as given; replaceDashes() would send a caret at 0 to the
  // end.
  if (!text.contains(QStringLiteral("--"))) {
    setText(text);
    return caret;
  }
  const EditedText edited = replaceDashes(text, caret);
  setText(edited.text);
  return edited.caret;
}

void ComposerState::applyPreset(const QString& preset) {
  setText(withPreset(_text, preset));
  // Comes after setText(), so the new text has already been announced when the field puts its
  // caret at the end.
  emit focusRequested();
}

void ComposerState::clear() {
  _titleText.clear();
  setText(QString());
  // setText() returns early if the line was already empty, so the cleared title needs its own
  // signal.
  emit changed();
  emit focusRequested();
}

void ComposerState::acceptLayoutSuggestion() {
  if (!_retypedLine) return;
  // The argument refers to the value inside _retypedLine; setText() copies it into _text before
  // the new parse overwrites it.
  setText(*_retypedLine);
  emit focusRequested();
}

void ComposerState::flipHour() {
  if (!_unchosenDue()) return;
  _hourFlipped = !_hourFlipped;
  emit changed();
}

// Needs a value in _parsed, which callers check first. A refresh() keeps the flip, and the new
// parse may have no other reading, so that is tested again here and the parsed time is used
// instead.
QDateTime ComposerState::_chosenDue() const {
  if (_hourFlipped && _parsed->otherReading()) return *_parsed->otherReading();
  return _parsed->dueAt();
}

std::optional<QDateTime> ComposerState::_unchosenDue() const {
  if (!_parsed || !_parsed->otherReading()) return std::nullopt;
  return _hourFlipped ? _parsed->dueAt() : *_parsed->otherReading();
}

void ComposerState::refresh() { _recomputeParse(); }

ComposerState::Inputs ComposerState::_inputsNow() const {
  const AppSettings& settings = _controller.settings();
  // The hint stands in for the first-run flag and the four lists, so a change in them counts only
  // when the visible text differs.
  return {settings.lang, settings.defaultMorningHour, settings.defaultNoTimeMinutes, hint()};
}

void ComposerState::followController() {
  Inputs inputs = _inputsNow();
  if (inputs == _inputs) return;
  // Only the language and the morning hour reach the parser. The no-time minutes and the hint
  // affect texts alone, so changed() is enough for them. The comparison has to come before _inputs
  // is overwritten.
  const bool parseMoved = inputs.lang != _inputs.lang || inputs.morningHour != _inputs.morningHour;
  _inputs = std::move(inputs);
  if (parseMoved) {
    _recomputeParse();
    return;
  }
  emit changed();
}

std::optional<ComposerState::Creation> ComposerState::creation() const {
  if (!canCreate()) return std::nullopt;
  const QString typed = _text.trimmed();
  if (!_parsed) {
    // The 64-bit type keeps the multiplication from overflowing an int. With a default of 30
    // minutes the reminder is due 1,800,000 ms after now, and the whole trimmed line becomes its
    // title.
    const qint64 minutes = _controller.settings().defaultNoTimeMinutes;
    return Creation{_clock.nowMs() + minutes * 60'000, withEmDashes(typed)};
  }
  const QString title = titleMissing() ? _titleText.trimmed() : _parsed->title();
  // Milliseconds, rounded down: the same instant the store and the host see.
  return Creation{_chosenDue().toMSecsSinceEpoch(), withEmDashes(title)};
}

// Clears the fields directly rather than through setText(), so there is one signal, sent when
// everything is empty, and no request for focus.
void ComposerState::reset() {
  _text.clear();
  _titleText.clear();
  _parsed.reset();
  _retypedLine.reset();
  _hourFlipped = false;
  emit changed();
}

void ComposerState::_recomputeParse() {
  const QString typed = _text.trimmed();
  const AppSettings& settings = _controller.settings();
  // Read once, so both attempts below judge the line against the same moment.
  const QDateTime now = _clock.nowLocal();
  _parsed = typed.isEmpty() ? std::nullopt
                            : parseReminder(typed, settings.defaultMorningHour, settings.lang, now);
  // Retyping is tried only when the line as typed gives no reminder, so a suggestion never appears
  // beside a preview.
  _retypedLine = typed.isEmpty() || _parsed
                     ? std::nullopt
                     : retypedReminderLine(typed, settings.defaultMorningHour, settings.lang, now);
  emit changed();
}

}  // namespace tickvale
