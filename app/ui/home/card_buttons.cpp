/*
 * Turns a card's kind into the list of maps its button row is built from. buttonsOf fixes which
 * actions appear, their order and their look; cardButtons then adds the label in the given
 * language and the icon. The enums are stored as plain ints, so a receiver compares numbers and
 * not names.
 */
#include "ui/home/card_buttons.h"

#include <QVariantMap>

#include <utility>
#include <vector>

#include "ui/effects/line_icon.h"
#include "ui/home/home_texts.h"

namespace tickvale {
namespace {

using Action = CardButton::Action;
using Button = std::pair<Action, const char*>;  // action, look

std::vector<Button> buttonsOf(HomeRow::CardKind kind) {
  switch (kind) {
    case HomeRow::CardKind::completed:
      // The quarter-hour button is the only way to a new time here, and takes the accent look
      // instead of "plain".
      return {{Action::Plus15Minutes, "accentText"}, {Action::Delete, "danger"}};
    case HomeRow::CardKind::trash:
      return {{Action::Restore, "filled"}, {Action::DeleteFromDevice, "danger"}};
    case HomeRow::CardKind::note:
      // The same row as an active card's, without ToNotes, as the card is a note already.
      return {{Action::Done, "filled"},           {Action::Plus15Minutes, "plain"},
              {Action::Plus1Hour, "plain"},       {Action::ThisEvening, "plain"},
              {Action::TomorrowMorning, "plain"}, {Action::CustomTime, "plain"},
              {Action::Rename, "plain"},          {Action::Delete, "danger"}};
    case HomeRow::CardKind::active:
      // Leaves the switch for the full row below, so the function returns a row whatever value it
      // is given.
      break;
  }
  return {{Action::Done, "filled"},           {Action::Plus15Minutes, "plain"},
          {Action::Plus1Hour, "plain"},       {Action::ThisEvening, "plain"},
          {Action::TomorrowMorning, "plain"}, {Action::CustomTime, "plain"},
          {Action::ToNotes, "plain"},         {Action::Rename, "plain"},
          {Action::Delete, "danger"}};
}

// Done carries a check, the quarter-hour snooze a clock; the other buttons are words alone.
int iconOf(Action action) {
  if (action == Action::Done) return static_cast<int>(LineIcon::Glyph::Check);
  if (action == Action::Plus15Minutes) return static_cast<int>(LineIcon::Glyph::Clock);
  // 0 cannot mean "no icon", because it is the value of Glyph::Check.
  return -1;
}

}  // namespace

QVariantList cardButtons(HomeRow::CardKind kind, AppLang lang) {
  const HomeTexts texts = HomeTexts::of(lang);
  QVariantList buttons;
  for (const auto& [action, look] : buttonsOf(kind)) {
    buttons.append(QVariantMap{{QStringLiteral("action"), static_cast<int>(action)},
                               {QStringLiteral("label"), texts.actionLabel(action)},
                               {QStringLiteral("look"), QString::fromLatin1(look)},
                               {QStringLiteral("icon"), iconOf(action)}});
  }
  return buttons;
}

}  // namespace tickvale
