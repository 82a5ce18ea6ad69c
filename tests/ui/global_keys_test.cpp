/*
 * Feeds hand-built key events to GlobalKeys and checks the answer of handle(), true when the key
 * was consumed, together with what the event left in the home screen state. GlobalKeys remembers
 * held keys and a typing burst between calls, so the order of presses and releases within a test
 * matters. The fixture is built anew for each test, so none of that memory carries over.
 */
#include <gtest/gtest.h>

#include "process_events.h"
#include "staged_window.h"
#include "ui/home/global_keys.h"
#include "ui/home/home_screen_state.h"

namespace tickvale::testing {
namespace {

using Key = GlobalKeys::Key;

Key press(const QString& text, quint32 physical = 38, bool autoRepeat = false) {
  return {.press = true, .autoRepeat = autoRepeat, .physical = physical, .text = text};
}

Key release(quint32 physical = 38, bool autoRepeat = false) {
  return {.press = false, .autoRepeat = autoRepeat, .physical = physical};
}

Key escape() { return {.press = true, .physical = 9, .key = Qt::Key_Escape}; }

class GlobalKeysTest : public ::testing::Test {
 protected:
  // The screen belongs to the window and the key handler is built on the screen, so the window
  // must be declared first and destroyed last.
  StagedWindow window{{}};
  HomeScreenState& screen = window.app().home();
  GlobalKeys keys{screen};
};

TEST_F(GlobalKeysTest, EscapeGoesBackOnlyWhenThereIsSomethingToGoBackFrom) {
  EXPECT_FALSE(keys.handle(escape())) << "an empty composer on the active tab: not consumed";
  screen.setComposerText(QStringLiteral("lunch"));
  EXPECT_TRUE(keys.handle(escape()));
  EXPECT_TRUE(screen.composerText().isEmpty());
  screen.setComposerText(QStringLiteral("lunch"));
  screen.runCardAction(CardButton::Action::Rename, 2);
  EXPECT_FALSE(keys.handle(escape())) << "a dialog takes its own keys";
  EXPECT_EQ(screen.composerText(), QStringLiteral("lunch"));
}

TEST_F(GlobalKeysTest, AHeldKeyTypesOnce) {
  EXPECT_TRUE(keys.handle(press("a")));
  // An auto-repeat sends a release before its press, and that release must not count as letting
  // the key go. The plain release() further down does count, so the press after it types a second
  // a.
  EXPECT_FALSE(keys.handle(release(38, true)));
  EXPECT_TRUE(keys.handle(press("a", 38, true))) << "the repeat is swallowed";
  EXPECT_FALSE(keys.handle(release(38, true)));
  EXPECT_TRUE(keys.handle(press("a", 38, true)));
  EXPECT_EQ(screen.composerText(), QStringLiteral("a"));
  EXPECT_FALSE(keys.handle(release()));
  EXPECT_TRUE(keys.handle(press("a")));
  EXPECT_EQ(screen.composerText(), QStringLiteral("aa"));
}

TEST_F(GlobalKeysTest, ModifiersSpacesAndFunctionKeysNeverCompose) {
  // Text alone does not decide: the letter a is refused with Ctrl, with Alt, or when a text field
  // has focus before any burst has begun. A space, a private-use character, DEL and empty text are
  // refused even without modifiers.
  const Key cases[] = {
      {.press = true, .physical = 38, .text = "a", .modifiers = Qt::ControlModifier},
      {.press = true, .physical = 38, .text = "a", .modifiers = Qt::AltModifier},
      {.press = true, .physical = 65, .text = " "},
      {.press = true, .physical = 114, .text = QString(QChar(0xF703))},
      {.press = true, .physical = 22, .text = QString(QChar(0x7F))},
      {.press = true, .physical = 50, .text = ""},
      {.press = true, .physical = 38, .text = "a", .textFieldFocused = true},
  };
  for (const Key& key : cases) {
    EXPECT_FALSE(keys.handle(key)) << key.text.toStdString();
  }
  EXPECT_TRUE(screen.composerText().isEmpty());
}

TEST_F(GlobalKeysTest, TypingMovesFocusToTheComposerWithoutLosingACharacter) {
  screen.toggleSelection(1);
  int focusRequests = 0;
  QObject::connect(&screen, &HomeScreenState::composerFocusRequested,
                   [&focusRequests] { ++focusRequests; });
  EXPECT_TRUE(keys.handle(press("к", 44)));
  // The composer field has focus now, but the burst is not over: the next letter still counts.
  EXPECT_TRUE(keys.handle({.press = true, .physical = 45, .text = "у", .textFieldFocused = true}));
  // Ends the burst and lets queued work land. Two letters make one focus request, and typing drops
  // the selection made above.
  processEventsFor(50);
  EXPECT_EQ(screen.composerText(), QStringLiteral("ку"));
  EXPECT_EQ(focusRequests, 1);
  EXPECT_EQ(screen.selectedId(), std::nullopt);
  // Once the burst is over, keys typed into a focused field are the field's own.
  EXPECT_FALSE(keys.handle({.press = true, .physical = 46, .text = "п", .textFieldFocused = true}));
}

}  // namespace
}  // namespace tickvale::testing
