// Renders the real window from a seeded store at a pinned time and writes one PNG per
// combination of style, brightness, language and size: the way we review the look.
//
//   tickvale-shots [--theme classic,editorial,cyberMono] [--brightness light,dark]
//                  [--lang en,ru,fr] [--size 380x740,700x900] [--now 2026-12-16T10:00]
//                  [--tab active|completed|trash] [--select N] [--search TEXT]
//                  [--compose TEXT [--create]] [--draft] [--update]
//                  [--dialog reschedule|rename [--dialog-text TEXT]] [--settings]
//                  [--scroll-to OBJECT-NAME] [--after-ms MS] [--gallery] [--out DIRECTORY]
// Each list defaults to every value (languages: en only); run it on an X server (Xvfb). The
// option for the styles is not --style: Qt takes -style and -visual for itself. --after-ms waits
// that much longer before the shot, so what changes over time (a new card's highlight ending,
// toasts and banners leaving) is seen after it has run.
#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QQuickItem>

#include <cstdio>
#include <functional>

#include "core/i18n/app_lang.h"
#include "core/models/settings_enums.h"
#include "staged_window.h"

namespace {

using namespace tickvale;

// Long enough for every opening animation and a theme fade to end.
constexpr int kSettleMs = 1200;

// Turns a comma-separated list into enum values, matching each name against toString(). An unknown
// name gives nullopt, while an empty list gives an empty result, which main() reports separately.
// Order and duplicates are kept, so a name given twice is rendered twice into the same file.
template <typename Enum, std::size_t N>
std::optional<QList<Enum>> pick(const QString& list, const std::array<Enum, N>& all) {
  QList<Enum> chosen;
  for (const QString& name : list.split(u',', Qt::SkipEmptyParts)) {
    const auto match = std::find_if(all.begin(), all.end(),
                                    [&](Enum value) { return toString(value) == name.trimmed(); });
    if (match == all.end()) return std::nullopt;
    chosen.append(*match);
  }
  return chosen;
}

// Reads "380x740" as width 380 and height 740. One malformed entry rejects the whole list.
std::optional<QList<QSize>> pickSizes(const QString& list) {
  QList<QSize> sizes;
  for (const QString& text : list.split(u',', Qt::SkipEmptyParts)) {
    const QStringList parts = text.split(u'x');
    bool wideOk = false;
    bool highOk = false;
    // value() yields an empty string for a missing part, so "380" fails to convert instead of
    // reading past the end.
    const QSize size(parts.value(0).toInt(&wideOk), parts.value(1).toInt(&highOk));
    // The count catches "380x740x2", whose first two parts are fine, and isEmpty() catches zero or
    // negative sides.
    if (parts.size() != 2 || !wideOk || !highOk || size.isEmpty()) return std::nullopt;
    sizes.append(size);
  }
  return sizes;
}

// Keeps the event loop turning instead of sleeping, since animations, timers and redraws advance
// only while events are processed.
void settle(int ms) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < ms) QGuiApplication::processEvents(QEventLoop::AllEvents, 10);
}

bool openStyleMenu(StagedWindow& window) {
  QObject* button =
      window.view().rootObject()->findChild<QObject*>(QStringLiteral("styleMenuButton"));
  // Emits the button's signal directly, so no pointer position is needed. The result is false when
  // the button is missing or the call fails, and main() then stops.
  return button && QMetaObject::invokeMethod(button, "clicked");
}

// Scrolls the view that holds the item named name until the item is near its top.
bool scrollTo(StagedWindow& window, const QString& name) {
  auto* target = window.view().rootObject()->findChild<QQuickItem*>(name);
  if (!target) return false;
  // Walks up to the nearest scrolling ancestor; inherits() accepts derived types such as ListView
  // as well.
  for (QQuickItem* item = target->parentItem(); item; item = item->parentItem()) {
    if (!item->inherits("QQuickFlickable")) continue;
    // The mapped position already reflects the current scroll, so the difference is added to
    // contentY. With contentY at 100 and the item seen at 316, the offset is 300, contentY becomes
    // 400 and the item ends up 16 pixels below the top.
    const qreal offset = target->mapToItem(item, QPointF(0, 0)).y() - 16;
    return item->setProperty("contentY", item->property("contentY").toReal() + offset);
  }
  return false;
}

// Presses the keys of a comma-separated list ("Tab,Tab,Down,Shift+Tab") one after another,
// letting each take effect; false for a name that is no key.
bool pressKeys(StagedWindow& window, const QString& list) {
  window.view().requestActivate();
  for (const QString& name : list.split(u',', Qt::SkipEmptyParts)) {
    const QKeySequence sequence = QKeySequence::fromString(name.trimmed());
    // Only the first combination of an entry is used. Keys before a bad name have already been
    // pressed when false is returned.
    if (sequence.isEmpty() || sequence[0].key() == Qt::Key_unknown) return false;
    const QKeyCombination key = sequence[0];
    QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
    // Sent straight to the view, so delivery does not depend on the X server's keyboard focus.
    QGuiApplication::sendEvent(&window.view(), &press);
    QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
    QGuiApplication::sendEvent(&window.view(), &release);
    settle(120);
  }
  return true;
}

// Returns the exit code, so a caller can report and leave in one statement. Messages go to stderr,
// which leaves stdout to the list of pictures.
int fail(const QString& message) {
  std::fprintf(stderr, "tickvale-shots: %s\n", qPrintable(message));
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // Built before the parser so that Qt can take its own options out of argv first.
  QGuiApplication application(argc, argv);
  QCommandLineParser parser;
  parser.addHelpOption();
  const QCommandLineOption styleOption("theme", "Visual styles.", "list",
                                       "classic,editorial,cyberMono");
  const QCommandLineOption brightnessOption("brightness", "Brightness modes.", "list",
                                            "light,dark");
  const QCommandLineOption langOption("lang", "Languages.", "list", "en");
  const QCommandLineOption sizeOption("size", "Window sizes, WIDTHxHEIGHT.", "list", "380x740");
  const QCommandLineOption nowOption("now", "The pinned local time.", "time", "2026-12-16T10:00");
  const QCommandLineOption tabOption("tab", "The home screen's tab.", "name", "active");
  const QCommandLineOption selectOption("select", "Show the n-th seeded reminder selected.", "n",
                                        "-1");
  const QCommandLineOption searchOption("search", "Show search open with this text.", "text");
  const QCommandLineOption composeOption("compose", "Type this into the composer.", "text");
  const QCommandLineOption createOption("create", "Create what was typed.");
  const QCommandLineOption draftOption("draft", "Show the composer expanded.");
  const QCommandLineOption updateOption("update", "Offer an update.");
  const QCommandLineOption dialogOption("dialog", "Open a card's dialog.", "reschedule|rename");
  const QCommandLineOption dialogTextOption("dialog-text", "Type into the dialog.", "text");
  const QCommandLineOption settingsOption("settings", "Open the settings dialog.");
  const QCommandLineOption styleMenuOption("style-menu", "Open the toolbar's style menu.");
  const QCommandLineOption noTrayOption("no-tray", "As on a desktop without a tray.");
  const QCommandLineOption scrollOption("scroll-to", "Scroll to the item of this object name.",
                                        "name");
  const QCommandLineOption afterOption("after-ms", "Wait this much longer before the shot.", "ms",
                                       "0");
  const QCommandLineOption galleryOption("gallery",
                                         "Render every themed control instead of the window.");
  const QCommandLineOption keysOption("keys", "Press these keys first, as Tab,Tab,Down.", "list");
  const QCommandLineOption outOption("out", "Where the pictures go.", "directory", "shots");
  parser.addOptions(
      {styleOption,  brightnessOption, langOption,     sizeOption,      nowOption,    tabOption,
       selectOption, searchOption,     composeOption,  createOption,    draftOption,  updateOption,
       dialogOption, dialogTextOption, settingsOption, styleMenuOption, noTrayOption, scrollOption,
       afterOption,  galleryOption,    keysOption,     outOption});
  // Leaves the program by itself for --help or an unknown option.
  parser.process(application);

  // Every list is resolved before the first window opens, so a misspelt value costs no rendering
  // time and leaves no partial set of pictures.
  const auto styles = pick(parser.value(styleOption), kAppVisualStyles);
  const auto modes = pick(parser.value(brightnessOption), kAppBrightnessModes);
  const auto langs = pick(parser.value(langOption), kAppLangs);
  const auto sizes = pickSizes(parser.value(sizeOption));
  const QDateTime now = QDateTime::fromString(parser.value(nowOption), Qt::ISODate);
  // toInt() also returns 0 on failure, so the flag is needed to tell "0" from text that is no
  // number.
  bool afterOk = false;
  const int afterMs = parser.value(afterOption).toInt(&afterOk);
  if (!styles || !modes || !langs || !sizes || !now.isValid() || !afterOk || afterMs < 0) {
    return fail("bad option value");
  }
  const QDir out(parser.value(outOption));
  // Creates missing parent directories too and succeeds if the directory already exists.
  if (!out.mkpath(QStringLiteral("."))) return fail("cannot create " + out.path());

  int written = 0;
  // One picture per combination: the defaults give 3 styles × 2 brightness modes × 1 language × 1
  // size = 6. The first failure ends the run, and pictures written before it stay on disk.
  for (const AppVisualStyle style : *styles) {
    for (const AppBrightnessMode mode : *modes) {
      for (const AppLang lang : *langs) {
        for (const QSize& size : *sizes) {
          // Each combination gets a new window, so a menu, scroll position or typed text from one
          // shot cannot show up in the next.
          StagedWindow window(
              {.settings = {.lang = lang, .brightnessMode = mode, .visualStyle = style},
               .size = size,
               .now = now,
               .page = parser.isSet(galleryOption) ? StageOptions::Page::controlsGallery
                                                   : StageOptions::Page::shell,
               .tab = parser.value(tabOption),
               .selectedSample = parser.value(selectOption).toInt(),
               .search = parser.value(searchOption),
               .composerText = parser.value(composeOption),
               .create = parser.isSet(createOption),
               .draftOpen = parser.isSet(draftOption),
               .dialog = parser.value(dialogOption),
               .dialogText = parser.value(dialogTextOption),
               .updateOffered = parser.isSet(updateOption),
               .settingsOpen = parser.isSet(settingsOption),
               .systemTray = !parser.isSet(noTrayOption)});
          // Checked before showing, so a broken scene is reported by its first error rather than
          // as a missing frame.
          if (!window.errors().isEmpty()) return fail(window.errors().first().toString());
          if (!window.showAndWait()) return fail("the window drew no frame");
          if (parser.isSet(styleMenuOption) && !openStyleMenu(window)) {
            return fail("no style menu button");
          }
          if (parser.isSet(scrollOption) && !scrollTo(window, parser.value(scrollOption))) {
            return fail("nothing to scroll to");
          }
          if (parser.isSet(keysOption)) {
            // The opening animations must end first, or the keys would reach a scene that is still
            // moving.
            settle(kSettleMs);
            if (!pressKeys(window, parser.value(keysOption))) return fail("not a key list");
          }
          // Comes after the menu, scroll and key steps so that what they set in motion has ended
          // too. With --after-ms 3000 the wait is 4200 ms.
          settle(kSettleMs + afterMs);
          // Gives names such as "active-classic-light-en-380x740.png", spelt as in the options
          // because pick() matches against the same toString(). Search text, dialogs and the other
          // switches are not part of the name, so runs that differ only in those overwrite each
          // other unless --out differs.
          const QString name =
              QStringLiteral("%1%2-%3-%4-%5x%6.png")
                  .arg(parser.isSet(galleryOption) ? QStringLiteral("gallery-")
                                                   : parser.value(tabOption) + u'-')
                  .arg(toString(style), toString(mode), toString(lang))
                  .arg(size.width())
                  .arg(size.height());
          if (!window.grab().save(out.filePath(name))) return fail("cannot write " + name);
          std::printf("%s\n", qPrintable(out.filePath(name)));
          ++written;
        }
      }
    }
  }
  // Nothing is written when a list holds no entries, as with --lang "", and that counts as a
  // failure.
  return written > 0 ? 0 : fail("nothing to render");
}
