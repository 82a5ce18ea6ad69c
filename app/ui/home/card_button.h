#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace tickvale {

// The buttons a selected card unfolds: named once for the list's rows, the card's delegate and
// the screen that carries them out.
namespace CardButton {
Q_NAMESPACE
QML_ELEMENT

enum class Action {
  Done,
  Plus15Minutes,
  Plus1Hour,
  ThisEvening,
  TomorrowMorning,
  CustomTime,
  ToNotes,
  Rename,
  Delete,
  Restore,
  DeleteFromDevice,
};
Q_ENUM_NS(Action)

}  // namespace CardButton
}  // namespace tickvale
