/*
 * Derives the circle's look from the card's flags through ordered checks, where the first match
 * wins. Completing or completed outranks overdue and hovered in the colours, while the trash
 * decides the mark before anything else.
 */
#include "ui/effects/completion_circle_look.h"

namespace tickvale {
namespace {

QColor withOpacity(QColor colour, qreal opacity) {
  // Scales the alpha the colour already has, so a half-transparent colour at 0.6 ends at 0.3.
  colour.setAlphaF(colour.alphaF() * opacity);
  return colour;
}

}  // namespace

void CompletionCircleLook::setPalette(const TickvalePalette& palette) {
  if (palette == _palette) return;
  _palette = palette;
  emit changed();
}

void CompletionCircleLook::_set(bool& field, bool value) {
  if (field == value) return;
  field = value;
  emit changed();
}

QColor CompletionCircleLook::fillColor() const {
  if (_completing) return _palette.success;
  if (_completed) return _palette.textMuted;
  if (_hovered) return withOpacity(_palette.accent, 0.15);
  return Qt::transparent;
}

QColor CompletionCircleLook::ringColor() const {
  // The ring takes the fill's colour here, so a finished card no longer shows that it is overdue.
  if (filled()) return fillColor();
  if (_overdue) return _palette.danger;
  if (_hovered) return _palette.accent;
  return withOpacity(_palette.textMuted, 0.6);
}

CompletionCircleLook::Mark CompletionCircleLook::mark() const {
  if (_inTrash) return Mark::Restore;
  if (filled() || _hovered) return Mark::Check;
  return Mark::None;
}

QColor CompletionCircleLook::markColor() const {
  if (_inTrash) return _hovered ? _palette.accent : _palette.textMuted;
  if (filled()) return Qt::white;
  return _palette.accent;
}

qreal CompletionCircleLook::scale() const {
  if (_completing) return 1.15;
  if (_hovered) return 1.08;
  return 1;
}

}  // namespace tickvale
