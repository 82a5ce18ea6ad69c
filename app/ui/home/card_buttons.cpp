#include "ui/home/card_buttons.h"

#include <QVariantMap>

#include <utility>
#include <vector>

#include "ui/effects/line_icon.h"
#include "ui/home/home_texts.h"

namespace tickvale {
namespace {

using Button = std::pair<const char*, const char*>;  // action, look

std::vector<Button> buttonsOf(HomeRow::CardKind kind) {
  switch (kind) {
    case HomeRow::CardKind::completed:
      return {{"plus15", "accentText"}, {"delete", "danger"}};
    case HomeRow::CardKind::trash:
      return {{"restore", "filled"}, {"deleteFromDevice", "danger"}};
    case HomeRow::CardKind::note:
      return {{"done", "filled"},   {"plus15", "plain"}, {"plus1h", "plain"},
              {"evening", "plain"}, {"tom9", "plain"},   {"customTime", "plain"},
              {"rename", "plain"},  {"delete", "danger"}};
    case HomeRow::CardKind::active:
      break;
  }
  return {{"done", "filled"},   {"plus15", "plain"}, {"plus1h", "plain"},
          {"evening", "plain"}, {"tom9", "plain"},   {"customTime", "plain"},
          {"toNotes", "plain"}, {"rename", "plain"}, {"delete", "danger"}};
}

// Done carries a check, the quarter-hour snooze a clock; the other buttons are words alone.
int iconOf(const QString& action) {
  if (action == u"done") return static_cast<int>(LineIcon::Glyph::Check);
  if (action == u"plus15") return static_cast<int>(LineIcon::Glyph::Clock);
  return -1;
}

}  // namespace

QVariantList cardButtons(HomeRow::CardKind kind, AppLang lang) {
  const HomeTexts texts = HomeTexts::of(lang);
  QVariantList buttons;
  for (const auto& [action, look] : buttonsOf(kind)) {
    const QString name = QString::fromLatin1(action);
    buttons.append(QVariantMap{{QStringLiteral("action"), name},
                               {QStringLiteral("label"), texts.actionLabel(name)},
                               {QStringLiteral("look"), QString::fromLatin1(look)},
                               {QStringLiteral("icon"), iconOf(name)}});
  }
  return buttons;
}

}  // namespace tickvale
