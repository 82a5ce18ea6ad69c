#pragma once

#include <QString>

namespace tickvale {

// The interface sounds; each is named after its packaged file.
enum class UiSound {
  tap,
  create,
  complete,
  delete_,  // "delete"; the trailing underscore only dodges the keyword
};

QString toString(UiSound sound);

// The sound's packaged file: "assets/sounds/" + its name + ".wav", as a Qt resource path.
QString assetPath(UiSound sound);

// The name of its extracted copy.
QString fileName(UiSound sound);

}  // namespace tickvale
