/*
 * Maps five flags and a palette to the colours, mark and scale of a completion circle. Nothing
 * derived is stored: the getters compute from the current inputs on each read. The setters write
 * an input only when it differs and then emit changed(), the notify signal shared by all
 * properties, so bindings read the derived values again.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>

#include "ui/theme/tickvale_palette.h"

namespace tickvale {

// What a card's completion circle shows for its card's state and the pointer: fill, ring,
// the mark inside and the scale. The circle itself only draws and animates these.
class CompletionCircleLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool completed MEMBER _completed WRITE setCompleted NOTIFY changed)
  Q_PROPERTY(bool completing MEMBER _completing WRITE setCompleting NOTIFY changed)
  Q_PROPERTY(bool overdue MEMBER _overdue WRITE setOverdue NOTIFY changed)
  Q_PROPERTY(bool inTrash MEMBER _inTrash WRITE setInTrash NOTIFY changed)
  Q_PROPERTY(bool hovered MEMBER _hovered WRITE setHovered NOTIFY changed)
  Q_PROPERTY(tickvale::TickvalePalette palette MEMBER _palette WRITE setPalette NOTIFY changed)
  Q_PROPERTY(bool filled READ filled NOTIFY changed)
  Q_PROPERTY(QColor fillColor READ fillColor NOTIFY changed)
  Q_PROPERTY(QColor ringColor READ ringColor NOTIFY changed)
  Q_PROPERTY(Mark mark READ mark NOTIFY changed)
  Q_PROPERTY(QColor markColor READ markColor NOTIFY changed)
  Q_PROPERTY(qreal scale READ scale NOTIFY changed)

 public:
  enum class Mark { None, Check, Restore };
  Q_ENUM(Mark)

  using QObject::QObject;

  void setCompleted(bool value) { _set(_completed, value); }
  void setCompleting(bool value) { _set(_completing, value); }
  void setOverdue(bool value) { _set(_overdue, value); }
  void setInTrash(bool value) { _set(_inTrash, value); }
  void setHovered(bool value) { _set(_hovered, value); }
  void setPalette(const TickvalePalette& palette);

  // Completing counts as filled too, so the mark turns white as soon as completion starts, before
  // completed is set.
  bool filled() const { return _completed || _completing; }
  QColor fillColor() const;
  QColor ringColor() const;
  Mark mark() const;
  QColor markColor() const;
  qreal scale() const;

 signals:
  void changed();

 private:
  // Takes the field by reference so that one body serves all five flags. The field is written
  // before the signal, because bindings read it again in response.
  void _set(bool& field, bool value);

  bool _completed = false;
  bool _completing = false;
  bool _overdue = false;
  bool _inTrash = false;
  bool _hovered = false;
  TickvalePalette _palette = TickvalePalette::forStyle(AppVisualStyle::classic, Brightness::light);
};

}  // namespace tickvale
