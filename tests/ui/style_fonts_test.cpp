/*
 * Checks that merely listing the styles, for the menu or for the settings cards, makes the other
 * styles' font names resolve to bundled faces while the classic style stays applied. Each test
 * first asserts that the names do not resolve yet, so it needs a process where nothing has loaded
 * those faces before it.
 */
#include <QFontInfo>

#include <gtest/gtest.h>

#include "staged_window.h"
#include "ui/home/home_screen_state.h"

namespace tickvale::testing {
namespace {

// Each runs in a process of its own, where no style but the system's has been applied yet.
bool namesResolveToTheBundledFaces() {
  // QFontInfo tells which face was really matched; QFont::family() would only repeat the name
  // asked for.
  return QFontInfo(QFont(QStringLiteral("Georgia"))).family() == u"PT Serif" &&
         QFontInfo(QFont(QStringLiteral("Menlo"))).family() == u"DejaVu Sans Mono";
}

TEST(StyleFontsTest, TheStyleMenuWritesEachStyleInItsOwnFontBeforeItIsApplied) {
  StagedWindow window({.settings = {.visualStyle = AppVisualStyle::classic}});
  ASSERT_FALSE(namesResolveToTheBundledFaces()) << "the window in the system font loads none";
  // The listing itself has to load the faces: no style is applied between the two checks of the
  // names.
  const QVariantList entries = window.app().home().menus()->styleEntries();
  EXPECT_EQ(entries.at(1).toMap().value(QStringLiteral("fontFamily")), QStringLiteral("Georgia"));
  EXPECT_TRUE(namesResolveToTheBundledFaces());
}

TEST(StyleFontsTest, TheSettingsStyleCardsWriteEachStyleInItsOwnFontBeforeItIsApplied) {
  StagedWindow window({.settings = {.visualStyle = AppVisualStyle::classic}});
  ASSERT_FALSE(namesResolveToTheBundledFaces());
  const QVariantList choices = window.app().home().settingsDialog()->styleChoices();
  EXPECT_EQ(choices.at(2).toMap().value(QStringLiteral("fontFamily")), QStringLiteral("Menlo"));
  EXPECT_TRUE(namesResolveToTheBundledFaces());
}

}  // namespace
}  // namespace tickvale::testing
