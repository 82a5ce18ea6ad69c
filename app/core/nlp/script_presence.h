#pragma once

#include <QStringView>

#include <bitset>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "core/nlp/word_tables.h"

namespace tickvale {

enum class Script { cyrillic, latin };

namespace text_ngrams {
// Three, and two, consecutive case-folded characters, hashed into kCount buckets. A run of white
// space counts as one space.
inline constexpr size_t kCount = 8192;
using Set = std::bitset<kCount>;
}  // namespace text_ngrams

// The words a pattern cannot match without: each of its matches holds one of them, in any
// letter case. Only a word's first and last three letters in a row are kept, hashed, so a text
// may seem to hold a keyword it does not (the search then runs and finds nothing), never the
// reverse. A word of two letters is kept whole. A word written with a space at its end must be
// followed by white space ("in ", «в »): that is what lets a pattern led by a short preposition
// skip texts where the letters only occur inside words.
class Keywords {
 public:
  Keywords(std::initializer_list<QStringView> words);
  Keywords(std::initializer_list<std::span<const WordValue>> tables);
  Keywords(std::span<const WordAlias> table);

  // Some keyword gives nothing to look for (one letter, or pattern syntax): every text may
  // hold one.
  bool anyText() const { return _anyText; }
  struct Ends {
    uint16_t first;
    uint16_t last;
    bool operator==(const Ends&) const = default;
  };
  // The buckets of each keyword's ends: a text may hold the keyword when it has both.
  const std::vector<Ends>& words() const { return _words; }

 private:
  void add(QStringView word);
  void dropImpliedWords();

  std::vector<Ends> _words;
  bool _anyText = false;
};

// Which kinds of characters a text holds, judged the way the case-insensitive patterns see
// them (case-folded, so U+212A KELVIN SIGN counts as Latin "k" and U+1C80 as Cyrillic "в"). A
// pattern that needs a digit, a Cyrillic letter, a Latin letter or one of its keywords cannot
// match a text without one, so the recognisers skip it: the same result, fewer searches on
// every keystroke.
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
  // The text may hold one of the keywords; false only when it certainly holds none.
  bool mayHold(const Keywords& keywords) const;

 private:
  bool _digit = false;
  bool _cyrillic = false;
  bool _latin = false;
  text_ngrams::Set _ngrams;
};

// Whether the text holds a letter of [а-яё] as the case-insensitive patterns see it: what
// ScriptPresence::cyrillic() says, without the rest of its work.
bool holdsCyrillic(QStringView text);

}  // namespace tickvale
