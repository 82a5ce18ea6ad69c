#pragma once

#include <QStringView>

namespace tickvale {

enum class Script { cyrillic, latin };

// Which kinds of characters a text holds, judged the way the case-insensitive patterns see
// them (case-folded, so U+212A KELVIN SIGN counts as Latin "k" and U+1C80 as Cyrillic "в"). A
// pattern that needs a digit, a Cyrillic letter or a Latin letter cannot match a text without
// one, so the recognisers skip it: the same result, fewer searches on every keystroke.
class ScriptPresence {
 public:
  explicit ScriptPresence(QStringView text);

  bool digit() const { return _digit; }
  // A letter of [а-яё] after case folding.
  bool cyrillic() const { return _cyrillic; }
  // A letter of [a-zàâçéèêëîïôûùüÿñæœ] after case folding.
  bool latin() const { return _latin; }
  bool letter() const { return _cyrillic || _latin; }
  bool has(Script script) const { return script == Script::cyrillic ? _cyrillic : _latin; }

 private:
  bool _digit = false;
  bool _cyrillic = false;
  bool _latin = false;
};

}  // namespace tickvale
