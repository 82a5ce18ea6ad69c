#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

#include "controller/tickvale_app_state.h"
#include "engine/clock.h"
#include "ui/composer/composer_state.h"
#include "ui/composer/creation_feedback.h"
#include "ui/dialogs/rename_dialog_state.h"
#include "ui/dialogs/reschedule_dialog_state.h"
#include "ui/effects/line_icon.h"
#include "ui/home/card_actions.h"
#include "ui/home/card_button.h"
#include "ui/home/home_list_model.h"
#include "ui/home/home_rules.h"
#include "ui/home/home_sections.h"
#include "ui/home/home_texts.h"
#include "ui/home/message_feed.h"
#include "ui/home/pending_timers.h"
#include "ui/home/sync_button_look.h"
#include "ui/home/toast_feed.h"
#include "ui/home/toolbar_menus.h"
#include "ui/settings/settings_dialog_state.h"
#include "ui/update/update_button_state.h"

namespace tickvale {

// The home screen's own state and rules: the tab, search, the selected card, the draft, the
// section on screen and the status line. It reads the controller's lists and settings on every
// change of the controller and follows the clock every 20 seconds; QML binds to it.
class HomeScreenState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The home screen's state is made by the application")
  Q_PROPERTY(QString tab READ tabName NOTIFY viewChanged)
  Q_PROPERTY(bool searchOpen READ searchOpen NOTIFY viewChanged)
  Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY viewChanged)
  Q_PROPERTY(bool draftOpen READ draftOpen NOTIFY viewChanged)
  // A dialog is open over the screen: the screen's keys rest meanwhile.
  Q_PROPERTY(bool dialogOpen READ dialogOpen NOTIFY viewChanged)
  Q_PROPERTY(tickvale::RescheduleDialogState* reschedule READ reschedule CONSTANT)
  Q_PROPERTY(tickvale::RenameDialogState* rename READ rename CONSTANT)
  Q_PROPERTY(tickvale::SettingsDialogState* settingsDialog READ settingsDialog CONSTANT)
  // The update banner's texts and its install button.
  Q_PROPERTY(QString updateHeading READ updateHeading NOTIFY updateChanged)
  Q_PROPERTY(QString updateChange READ updateChange NOTIFY updateChanged)
  // The release notes, trimmed; empty when there are none.
  Q_PROPERTY(QString updateNotes READ updateNotes NOTIFY updateChanged)
  Q_PROPERTY(tickvale::UpdateButtonState* updateButton READ updateButton CONSTANT)
  // 0 while no card is selected.
  Q_PROPERTY(qint64 selectedId READ selectedIdOrZero NOTIFY viewChanged)
  Q_PROPERTY(tickvale::HomeListModel* list READ list CONSTANT)
  Q_PROPERTY(tickvale::CardActions* actions READ actions CONSTANT)
  Q_PROPERTY(tickvale::ToastFeed* toast READ toast CONSTANT)
  Q_PROPERTY(tickvale::MessageFeed* message READ message CONSTANT)
  Q_PROPERTY(tickvale::ComposerState* composer READ composer CONSTANT)
  Q_PROPERTY(tickvale::CreationFeedback* creation READ creation CONSTANT)
  Q_PROPERTY(tickvale::ToolbarMenus* menus READ menus CONSTANT)
  // The collapsed composer's measured height; the chrome above it moves with it.
  Q_PROPERTY(qreal composerHeight READ composerHeight WRITE reportComposerHeight NOTIFY viewChanged)
  Q_PROPERTY(QString activeTabLabel READ activeTabLabel NOTIFY listsChanged)
  Q_PROPERTY(QString completedTabLabel READ completedTabLabel NOTIFY listsChanged)
  Q_PROPERTY(QString trashToolTip READ trashToolTip NOTIFY listsChanged)
  // The section on screen as a screen reader names the list: its tab's label, or the trash's.
  Q_PROPERTY(QString sectionName READ sectionName NOTIFY listsChanged)
  // The trash button: an outlined bin, filled while the trash is shown.
  Q_PROPERTY(tickvale::LineIcon::Glyph trashGlyph READ trashGlyph NOTIFY viewChanged)
  // The icon over the message of an empty section: an alarm clock, a check, a bin.
  Q_PROPERTY(tickvale::LineIcon::Glyph emptyGlyph READ emptyGlyph NOTIFY viewChanged)
  Q_PROPERTY(int overdueCount READ overdueCount NOTIFY listsChanged)
  Q_PROPERTY(int todayCount READ todayCount NOTIFY listsChanged)
  Q_PROPERTY(int laterCount READ laterCount NOTIFY listsChanged)
  Q_PROPERTY(QString statusToolTip READ statusToolTip NOTIFY listsChanged)
  // The overdue mark of cards, in the interface language.
  Q_PROPERTY(QString overdueMark READ overdueMark NOTIFY settingsChanged)
  Q_PROPERTY(QString settingsToolTip READ settingsToolTip NOTIFY settingsChanged)
  Q_PROPERTY(QString searchHint READ searchHint NOTIFY settingsChanged)
  // The search button's name.
  Q_PROPERTY(QString searchLabel READ searchLabel NOTIFY settingsChanged)
  Q_PROPERTY(QString styleMenuToolTip READ styleMenuToolTip NOTIFY settingsChanged)
  Q_PROPERTY(QString brightnessMenuToolTip READ brightnessMenuToolTip NOTIFY settingsChanged)
  // The brightness button shows the current mode's icon.
  Q_PROPERTY(tickvale::LineIcon::Glyph brightnessGlyph READ brightnessGlyph NOTIFY settingsChanged)
  Q_PROPERTY(QString closeLabel READ closeLabel NOTIFY settingsChanged)
  // The buttons that empty the composer and the search field.
  Q_PROPERTY(QString clearLabel READ clearLabel NOTIFY settingsChanged)
  Q_PROPERTY(tickvale::LineIcon::Glyph syncGlyph READ syncGlyph NOTIFY syncChanged)
  // The palette role the sync button is drawn in.
  Q_PROPERTY(QString syncTone READ syncTone NOTIFY syncChanged)
  Q_PROPERTY(QString syncToolTip READ syncToolTip NOTIFY syncChanged)
  Q_PROPERTY(bool syncSpinning READ syncSpinning NOTIFY syncChanged)
  // The empty active section's prompts, quotes included.
  Q_PROPERTY(QStringList samplePrompts READ samplePrompts NOTIFY settingsChanged)

 public:
  static constexpr std::chrono::milliseconds kClockRefresh{20'000};
  static constexpr std::chrono::milliseconds kFreshHighlight{1'800};

  HomeScreenState(TickvaleAppState& controller, const Clock& clock, const WindowTheme& theme,
                  QObject* parent = nullptr);

  QString tabName() const;
  bool searchOpen() const { return _searchOpen; }
  const QString& searchText() const { return _searchText; }
  const QString& composerText() const { return _composer.text(); }
  bool draftOpen() const { return _draftOpen; }
  bool dialogOpen() const {
    return _reschedule.shown() || _rename.shown() || _settingsDialog.shown();
  }
  SettingsDialogState* settingsDialog() { return &_settingsDialog; }
  RescheduleDialogState* reschedule() { return &_reschedule; }
  RenameDialogState* rename() { return &_rename; }
  QString updateHeading() const;
  QString updateChange() const;
  QString updateNotes() const;
  UpdateButtonState* updateButton() { return &_updateButton; }
  bool updateBannerShown() const;
  // The update banner's close button: hidden until another update is offered.
  Q_INVOKABLE void dismissUpdate();
  std::optional<qint64> selectedId() const { return _selectedId; }
  qint64 selectedIdOrZero() const { return _selectedId.value_or(0); }
  HomeListModel* list() { return &_list; }
  CardActions* actions() { return &_actions; }
  ToastFeed* toast() { return &_toast; }
  MessageFeed* message() { return &_message; }
  ComposerState* composer() { return &_composer; }
  CreationFeedback* creation() { return &_creation; }
  ToolbarMenus* menus() { return &_menus; }
  qreal composerHeight() const { return _composerHeight; }
  // The collapsed composer's laid-out height; ignored while the draft is open.
  void reportComposerHeight(qreal height);
  const QSet<qint64>& freshIds() const { return _freshIds; }
  QString activeTabLabel() const;
  QString completedTabLabel() const;
  QString trashToolTip() const;
  QString sectionName() const;
  LineIcon::Glyph trashGlyph() const;
  LineIcon::Glyph emptyGlyph() const;
  int overdueCount() const { return static_cast<int>(_status.overdue); }
  int todayCount() const { return static_cast<int>(_status.today); }
  int laterCount() const { return static_cast<int>(_status.later); }
  QString statusToolTip() const;
  QString overdueMark() const;
  QString settingsToolTip() const;
  QString searchHint() const { return HomeTexts::of(_controller.settings().lang).searchHint(); }
  QString searchLabel() const { return HomeTexts::of(_controller.settings().lang).search(); }
  QString closeLabel() const { return HomeTexts::of(_controller.settings().lang).close(); }
  QString clearLabel() const { return HomeTexts::of(_controller.settings().lang).clear(); }
  QString styleMenuToolTip() const;
  QString brightnessMenuToolTip() const;
  LineIcon::Glyph brightnessGlyph() const;
  LineIcon::Glyph syncGlyph() const { return _syncLook().glyph; }
  QString syncTone() const { return _syncLook().tone; }
  QString syncToolTip() const { return _syncLook().toolTip; }
  bool syncSpinning() const { return _syncLook().spinning; }
  // The sync button: syncs now when sync is set up, else opens the settings.
  Q_INVOKABLE void syncTapped();

  QStringList samplePrompts() const;

  void setSearchText(const QString& text);
  void setComposerText(const QString& text);

  // A tab segment: "active" or "completed"; the selection stays.
  Q_INVOKABLE void selectTab(const QString& name);
  // The trash button: to the trash and back to the active tab, clearing the selection.
  Q_INVOKABLE void toggleTrash();
  // Ctrl+3: the trash from wherever the screen is, clearing the selection as its button does.
  Q_INVOKABLE void showTrash();
  Q_INVOKABLE void toggleSearch();
  Q_INVOKABLE void closeSearch();
  // A click on a card: selects it, or unselects it when it was selected.
  Q_INVOKABLE void toggleSelection(qint64 id);
  void clearSelection() { _setSelected(std::nullopt); }
  Q_INVOKABLE void requestComposerFocus() { emit composerFocusRequested(); }
  Q_INVOKABLE void openDraft();
  // The settings button and Ctrl+,.
  Q_INVOKABLE void openSettings();
  Q_INVOKABLE void closeDraft();
  // One step back (Escape): closes the draft, then search, then the selection, then empties the
  // composer, then returns to the active tab. False when there was nothing to go back from.
  Q_INVOKABLE bool goBack();
  // Enter, the send button or the create button: stores the reminder the composer shows, then
  // shows the active tab with the new card and the banner.
  Q_INVOKABLE void create();
  // The window drew its first frame: the composer enters and a waiting reveal is served.
  Q_INVOKABLE void firstFrameShown();
  // A sample prompt of the empty section becomes the composer's text, without « and ».
  Q_INVOKABLE void insertSamplePrompt(const QString& prompt);

  // A card's button; the card is found on screen.
  Q_INVOKABLE void runCardAction(tickvale::CardButton::Action action, qint64 id);
  // A card's completion circle: restores from the trash or the completed list, else completes.
  Q_INVOKABLE void clickCircle(qint64 id);
  // The Delete key on a focused card: what the card's Delete button does. A card in the trash,
  // which has no such button, stays.
  Q_INVOKABLE void deleteCard(qint64 id);

 signals:
  // Notifications grouped by what changes together, so that a keystroke in one place does not
  // rewrite every text of the screen.
  // The screen's own state: tab, search, draft, selection, dialogs, the composer's height.
  void viewChanged();
  // What counts and names the lists: tab labels, the section's name, the trash's tooltip, the
  // status line.
  void listsChanged();
  // What follows the language and the brightness mode.
  void settingsChanged();
  void syncChanged();
  void updateChanged();
  // Focus belongs in the composer again (search closed, draft opened).
  void composerFocusRequested();
  // A dialog has closed: the focus goes back to the control it came from, or to the composer
  // when that control is gone.
  void focusReturnRequested();
  // The search field has just been shown and wants the focus.
  void searchFocusRequested();
  // Typed characters have reached the composer; its caret belongs at the end.
  void composerCaretToEndRequested();
  // The list is to scroll to a card: to show it prominently (a reveal from a notification or
  // the tray), or just enough to show it (a card just created).
  void revealRequested(qint64 id);
  void bringIntoViewRequested(qint64 id);

 private:
  void _followController();
  void _onClockTick();
  void _serveRevealRequest();
  void _markFreshCards();
  // Shows the tab's section of the lists, filtered by the search text.
  void _showSection(const HomeLists& lists);
  void _showSection();
  void _setTab(HomeTab tab);
  void _setSelected(std::optional<qint64> id);
  void _applyCardStates();
  // A card's dialog opened or closed: keys rest while it is open, then focus is back in the
  // composer.
  void _onDialogShownChanged();
  SyncButtonLook _syncLook() const;
  // Tells the groups whose inputs the controller's change moved.
  void _notifyFollowers();

  TickvaleAppState& _controller;
  const Clock& _clock;
  HomeListModel _list;
  ToastFeed _toast;
  MessageFeed _message;
  CardActions _actions;
  ComposerState _composer;
  CreationFeedback _creation;
  ToolbarMenus _menus;
  RescheduleDialogState _reschedule;
  RenameDialogState _rename;
  SettingsDialogState _settingsDialog;
  UpdateButtonState _updateButton;
  PendingTimers _timers;
  QTimer _clockRefresh;
  HomeTab _tab = HomeTab::active;
  bool _searchOpen = false;
  QString _searchText;
  bool _draftOpen = false;
  std::optional<qint64> _selectedId;
  StatusSummary _status;
  qreal _composerHeight = 60;
  bool _firstFrameShown = false;
  qint64 _servedRevealSeq = 0;
  // The active reminders and notes when the last creation was made, until its card appears.
  std::optional<QSet<qint64>> _idsBeforeCreate;
  QSet<qint64> _freshIds;
  // The offer whose banner was closed; another offer shows the banner again.
  std::optional<QString> _hiddenUpdateKey;
  // What the groups showed when they were last told, to tell them only of a change.
  std::pair<AppLang, AppBrightnessMode> _shownSettings;
  SyncButtonLook _shownSync;
  QStringList _shownUpdate;
};

}  // namespace tickvale
