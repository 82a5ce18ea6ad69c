/*
 * Turns the controller's reminders and settings, together with the clock, into what the home
 * screen shows, and routes the user's clicks and keys back to the controller. Both a controller
 * change and a clock tick end in _followController(), which rebuilds the status and rows, serves
 * pending highlights and reveals, and then signals what changed. View state such as the tab, the
 * search and the selection lives here. Whoever changes the tab or the query must call
 * _showSection() afterwards, and whoever changes the selection must call _applyCardStates(),
 * because the list holds its own copy of both results.
 */
#include "ui/home/home_screen_state.h"

#include "core/feedback/ui_feedback.h"
#include "core/i18n/app_strings.h"
#include "engine/detached_task.h"
#include "ui/composer/composer_rules.h"
#include "ui/home/home_texts.h"

namespace tickvale {
namespace {

// Does nothing when no update is offered at the moment of the click. The controller is held by
// reference across the await, so it must outlive the task.
QCoro::Task<> installOfferedUpdate(TickvaleAppState& controller,
                                   UpdateButtonState::Progress onProgress) {
  if (!controller.updateInfo()) co_return;
  QCoro::Task<> installation =
      controller._installUpdate(controller.updateInfo()->release(), std::move(onProgress));
  co_await std::move(installation);
}

// Filled by position in the order HomeLists declares: active, completed, trash, notes. All four
// have the same type, so swapped entries would still compile.
HomeLists listsOf(const TickvaleAppState& controller) {
  return {controller.activeReminders(), controller.completedReminders(),
          controller.trashedReminders(), controller.notes()};
}

QString trashWord(AppLang lang) {
  return pickText(lang, QStringLiteral("Корзина"), QStringLiteral("Trash"),
                  QStringLiteral("Corbeille"));
}

}  // namespace

HomeScreenState::HomeScreenState(TickvaleAppState& controller, const Clock& clock,
                                 const WindowTheme& theme, QObject* parent)
    : QObject(parent),
      _controller(controller),
      _clock(clock),
      _actions(controller, clock, _toast),
      _composer(controller, clock),
      _creation(controller, clock),
      _menus(controller, theme),
      _reschedule(controller, clock, _actions),
      _rename(controller, _actions),
      _settingsDialog(controller, clock),
      _updateButton(controller, [&controller](UpdateButtonState::Progress onProgress) {
        // The capture refers to the controller object itself, not to the constructor's parameter,
        // so it stays valid after construction.
        return installOfferedUpdate(controller, std::move(onProgress));
      }) {
  connect(&_actions, &CardActions::exitKindsChanged, this, &HomeScreenState::_applyCardStates);
  connect(&_actions, &CardActions::unselectRequested, this, [this](qint64 id) {
    if (id == 0 || _selectedId == id) _setSelected(std::nullopt);
  });
  connect(&_controller, &TickvaleAppState::changed, this, &HomeScreenState::_followController);
  connect(&_reschedule, &RescheduleDialogState::shownChanged, this,
          &HomeScreenState::_onDialogShownChanged);
  connect(&_rename, &RenameDialogState::shownChanged, this,
          &HomeScreenState::_onDialogShownChanged);
  connect(&_settingsDialog, &SettingsDialogState::shownChanged, this,
          &HomeScreenState::_onDialogShownChanged);
  // The settings dialog follows the controller's sync state while it is open.
  connect(&_controller, &TickvaleAppState::changed, &_settingsDialog,
          &SettingsDialogState::changed);
  // _showSection is overloaded; qOverload<> picks the one without arguments, which fetches the
  // lists itself.
  connect(&_creation, &CreationFeedback::bannerShownChanged, this,
          qOverload<>(&HomeScreenState::_showSection));
  connect(&_controller, &TickvaleAppState::messageRequested, &_message, &MessageFeed::show);
  connect(&_controller, &TickvaleAppState::toastRequested, &_toast,
          [this](const QString& icon, const QString& text, const QString& tone) {
            _toast.show(icon, text, tone, ToastFeed::kReadingTime);
          });
  connect(&_controller, &TickvaleAppState::focusComposerRequested, this,
          &HomeScreenState::openDraft);
  // Due times, relative times, groups and counts follow the clock.
  _clockRefresh.setInterval(kClockRefresh);
  connect(&_clockRefresh, &QTimer::timeout, this, &HomeScreenState::_onClockTick);
  _clockRefresh.start();
  // Run once by hand, so the rows, status and update button are filled before the controller's
  // first change or the first tick.
  _followController();
}

// "active" and "completed" are also the names selectTab() accepts. The switch has no default, so a
// compiler can warn when a new tab is not handled.
QString HomeScreenState::tabName() const {
  switch (_tab) {
    case HomeTab::completed:
      return QStringLiteral("completed");
    case HomeTab::trash:
      return QStringLiteral("trash");
    case HomeTab::active:
      break;
  }
  return QStringLiteral("active");
}

// Counts the controller's whole list, so the number does not shrink while a search narrows the
// rows.
QString HomeScreenState::activeTabLabel() const {
  return HomeTexts::of(_controller.settings().lang)
      .activeTab(static_cast<qsizetype>(_controller.activeReminders().size()));
}

QString HomeScreenState::completedTabLabel() const {
  return HomeTexts::of(_controller.settings().lang)
      .completedTab(static_cast<qsizetype>(_controller.completedReminders().size()));
}

// With three cards in the trash this gives "Trash (3)" in English; with none, just "Trash".
QString HomeScreenState::trashToolTip() const {
  const QString word = trashWord(_controller.settings().lang);
  const auto count = _controller.trashedReminders().size();
  return count == 0 ? word : word + QStringLiteral(" (") + QString::number(count) + u')';
}

QString HomeScreenState::sectionName() const {
  switch (_tab) {
    case HomeTab::completed:
      return completedTabLabel();
    case HomeTab::trash:
      return trashToolTip();
    case HomeTab::active:
      break;
  }
  return activeTabLabel();
}

LineIcon::Glyph HomeScreenState::trashGlyph() const {
  return _tab == HomeTab::trash ? LineIcon::Glyph::BinFilled : LineIcon::Glyph::Bin;
}

LineIcon::Glyph HomeScreenState::emptyGlyph() const {
  switch (_tab) {
    case HomeTab::completed:
      return LineIcon::Glyph::CheckCircle;
    case HomeTab::trash:
      return LineIcon::Glyph::Bin;
    case HomeTab::active:
      break;
  }
  return LineIcon::Glyph::Clock;
}

// The counts are those of the last _followController() run, while the language and the moment are
// read afresh on each call.
QString HomeScreenState::statusToolTip() const {
  return _status.tooltip(_controller.settings().lang, _clock.nowMs());
}

// Replaces whatever the composer holds rather than adding to it.
void HomeScreenState::insertSamplePrompt(const QString& prompt) {
  _composer.setText(samplePromptText(prompt));
  emit composerFocusRequested();
}

QString HomeScreenState::overdueMark() const {
  return HomeTexts::of(_controller.settings().lang).overdueMark();
}

QString HomeScreenState::styleMenuToolTip() const {
  return HomeTexts::of(_controller.settings().lang).styleMenuToolTip();
}

QString HomeScreenState::brightnessMenuToolTip() const {
  return HomeTexts::of(_controller.settings().lang).brightnessMenuToolTip();
}

LineIcon::Glyph HomeScreenState::brightnessGlyph() const {
  switch (_controller.settings().brightnessMode) {
    case AppBrightnessMode::light:
      return LineIcon::Glyph::Sun;
    case AppBrightnessMode::dark:
      return LineIcon::Glyph::Moon;
    case AppBrightnessMode::system:
      break;
  }
  return LineIcon::Glyph::AutoBrightness;
}

QString HomeScreenState::settingsToolTip() const {
  // Ctrl+, on this platform, where the shortcut has no Command key.
  return pickText(_controller.settings().lang, QStringLiteral("Настройки"),
                  QStringLiteral("Settings"), QStringLiteral("Paramètres")) +
         QStringLiteral(" (Ctrl+,)");
}

QStringList HomeScreenState::samplePrompts() const {
  return HomeTexts::of(_controller.settings().lang).samplePrompts();
}

// Cases that return leave the selection alone here; CardActions can ask to clear it through
// unselectRequested. The two that break open a dialog, and the card is then unselected below the
// switch.
void HomeScreenState::runCardAction(CardButton::Action action, qint64 id) {
  using Action = CardButton::Action;
  const HomeTexts texts = HomeTexts::of(_controller.settings().lang);
  switch (action) {
    case Action::Done:
      _actions.complete(id);
      return;
    case Action::Plus15Minutes:
      // The same button means two things: a completed card is restored, any other is snoozed by 15
      // minutes. An id without a row on screen has no kind and takes the snooze branch.
      if (_list.cardKindOf(id) == HomeRow::CardKind::completed) {
        _actions.restoreCompleted(id);
      } else {
        _actions.snooze(id, 15);
      }
      return;
    case Action::Plus1Hour:
      _actions.snooze(id, 60);
      return;
    case Action::ThisEvening:
      _actions.reschedulePreset(id, QStringLiteral("evening"), texts.actionLabel(action));
      return;
    case Action::TomorrowMorning:
      _actions.reschedulePreset(id, QStringLiteral("tom9"), texts.actionLabel(action));
      return;
    case Action::ToNotes:
      _actions.moveToNotes(id);
      return;
    case Action::Delete:
      _actions.moveToTrash(id);
      return;
    case Action::Restore:
      _actions.restoreFromTrash(id);
      return;
    case Action::DeleteFromDevice:
      _actions.deletePermanently(id);
      return;
    case Action::CustomTime:
      _reschedule.openFor(id);
      break;
    case Action::Rename:
      _rename.openFor(id);
      break;
  }
  _setSelected(std::nullopt);
}

// Works only on a card in the rows on screen, and ignores one already in the trash, so this path
// never deletes permanently; that takes the DeleteFromDevice action.
void HomeScreenState::deleteCard(qint64 id) {
  const std::optional<HomeRow::CardKind> kind = _list.cardKindOf(id);
  if (kind && *kind != HomeRow::CardKind::trash) runCardAction(CardButton::Action::Delete, id);
}

// The kind comes from the rows on screen, so an id that is in another tab or filtered out by the
// search is ignored. Notes are completed just like active reminders.
void HomeScreenState::clickCircle(qint64 id) {
  const std::optional<HomeRow::CardKind> kind = _list.cardKindOf(id);
  if (!kind) return;
  switch (*kind) {
    case HomeRow::CardKind::trash:
      _actions.restoreFromTrash(id);
      return;
    case HomeRow::CardKind::completed:
      _actions.restoreCompleted(id);
      return;
    case HomeRow::CardKind::active:
    case HomeRow::CardKind::note:
      _actions.complete(id);
      return;
  }
}

void HomeScreenState::setSearchText(const QString& text) {
  if (text == _searchText) return;
  // Stored before the rebuild, because _showSection() filters by this field.
  _searchText = text;
  _showSection();
  emit viewChanged();
}

void HomeScreenState::setComposerText(const QString& text) { _composer.setText(text); }

// Any other name, "trash" included, changes nothing; the trash is reached through toggleTrash()
// and showTrash().
void HomeScreenState::selectTab(const QString& name) {
  if (name == u"active") _setTab(HomeTab::active);
  if (name == u"completed") _setTab(HomeTab::completed);
}

void HomeScreenState::toggleTrash() {
  _setSelected(std::nullopt);
  // Closing the trash leads to the active tab even when it was opened from the completed one.
  _setTab(_tab == HomeTab::trash ? HomeTab::active : HomeTab::trash);
}

void HomeScreenState::showTrash() {
  _setSelected(std::nullopt);
  _setTab(HomeTab::trash);
}

void HomeScreenState::toggleSearch() {
  if (_searchOpen) {
    closeSearch();
    return;
  }
  _searchOpen = true;
  emit viewChanged();
  emit searchFocusRequested();
}

// The query is cleared along with the field; otherwise the list would stay filtered with no search
// field to show why.
void HomeScreenState::closeSearch() {
  _searchOpen = false;
  _searchText.clear();
  _showSection();
  emit viewChanged();
  emit composerFocusRequested();
}

void HomeScreenState::toggleSelection(qint64 id) {
  _setSelected(_selectedId == id ? std::nullopt : std::optional(id));
}

// When the draft is already open only the focus is requested again.
void HomeScreenState::openDraft() {
  if (!_draftOpen) {
    _draftOpen = true;
    emit viewChanged();
  }
  emit composerFocusRequested();
}

SyncButtonLook HomeScreenState::_syncLook() const {
  return SyncButtonLook::of(_controller.syncSnapshot(), _controller.settings().lang,
                            _clock.nowLocal());
}

void HomeScreenState::syncTapped() { _controller._handleSyncHeaderTap(); }

void HomeScreenState::openSettings() {
  runDetached(_controller._openSettings(false), QStringLiteral("Opening the settings"));
}

void HomeScreenState::closeDraft() {
  if (!_draftOpen) return;
  _draftOpen = false;
  emit viewChanged();
}

// Undoes one layer per call: draft, search, selection, tab, and last the composer's text. With the
// search open and a card selected in the trash, three calls close the search, unselect the card
// and return to the active tab; a fourth returns false if the composer is empty, meaning there was
// nothing left to undo.
bool HomeScreenState::goBack() {
  if (_draftOpen) {
    closeDraft();
  } else if (_searchOpen) {
    closeSearch();
  } else if (_selectedId) {
    _setSelected(std::nullopt);
  } else if (_tab == HomeTab::active) {
    if (_composer.text().isEmpty()) return false;
    setComposerText(QString());
  } else {
    _setTab(HomeTab::active);
  }
  return true;
}

// The order matters. The moment is set before the rows so card texts are written for it, and fresh
// cards and reveals come after the rows because both ask the view to go to a card that must
// already have one. Followers are told last, when everything is up to date.
void HomeScreenState::_followController() {
  const qint64 now = _clock.nowMs();
  // One copy of the lists serves the status line and the section.
  const HomeLists lists = listsOf(_controller);
  _status = StatusSummary::of(lists, now);
  _list.setMoment(_controller.settings().lang, now);
  _showSection(lists);
  _composer.followController();
  const std::optional<UpdateInfo>& offered = _controller.updateInfo();
  _updateButton.offer(offered ? std::optional(offered->key()) : std::nullopt);
  _markFreshCards();
  _serveRevealRequest();
  _notifyFollowers();
}

// Runs on every clock tick too, so apart from listsChanged each signal is sent only when its
// values differ from those last announced. This spares the bindings needless work.
void HomeScreenState::_notifyFollowers() {
  emit listsChanged();
  const AppSettings& settings = _controller.settings();
  if (const std::pair shown(settings.lang, settings.brightnessMode); shown != _shownSettings) {
    _shownSettings = shown;
    emit settingsChanged();
  }
  if (SyncButtonLook look = _syncLook(); !(look == _shownSync)) {
    _shownSync = std::move(look);
    emit syncChanged();
  }
  // The heading and the version change are localised, so switching the language also counts as a
  // change here.
  if (QStringList update{updateHeading(), updateChange(), updateNotes()}; update != _shownUpdate) {
    _shownUpdate = std::move(update);
    emit updateChanged();
  }
}

void HomeScreenState::_onClockTick() {
  _composer.refresh();
  _followController();
}

void HomeScreenState::create() {
  const std::optional<ComposerState::Creation> creation = _composer.creation();
  if (!creation) return;
  QSet<qint64> before;
  for (const auto* list : {&_controller.activeReminders(), &_controller.notes()}) {
    for (const Reminder& reminder : *list) before.insert(reminder.id);
  }
  // Stored before the controller is called, so _markFreshCards() can tell the newcomer apart even
  // if changed arrives during that call.
  _idsBeforeCreate = std::move(before);
  UiFeedback::created();
  _controller._createReminder(creation->dueAtMs, creation->title);
  _creation.record(creation->dueAtMs, creation->title);
  _composer.reset();
  // The fields are set directly so the section is rebuilt once; closeSearch() and _setTab() would
  // each rebuild it and send their own signals.
  _draftOpen = false;
  _searchOpen = false;
  _searchText.clear();
  _tab = HomeTab::active;
  _showSection();
  emit viewChanged();
  emit composerFocusRequested();
}

// A reveal request that came before the first frame has been waiting in the controller and is
// served now. Later calls do nothing.
void HomeScreenState::firstFrameShown() {
  if (_firstFrameShown) return;
  _firstFrameShown = true;
  _serveRevealRequest();
}

void HomeScreenState::reportComposerHeight(qreal height) {
  // Keeps the last height from before the draft opened, and ignores shifts of up to half a unit:
  // from 40, a report of 40.4 is dropped and 41 is taken.
  if (_draftOpen || qAbs(height - _composerHeight) <= 0.5) return;
  _composerHeight = height;
  emit viewChanged();
}

// Compares the lists with the ids stored by create(): with 1 and 2 before and 1, 2 and 3 now, card
// 3 is fresh. Every id new since then counts, whatever brought it.
void HomeScreenState::_markFreshCards() {
  if (!_idsBeforeCreate) return;
  QList<qint64> created;
  for (const auto* list : {&_controller.activeReminders(), &_controller.notes()}) {
    for (const Reminder& reminder : *list) {
      if (!_idsBeforeCreate->contains(reminder.id)) created.append(reminder.id);
    }
  }
  // The new reminder has not arrived yet, so the stored ids are kept for the next change. Once it
  // is found they are dropped, and later arrivals are not highlighted.
  if (created.isEmpty()) return;
  _idsBeforeCreate.reset();
  for (const qint64 id : created) _freshIds.insert(id);
  _applyCardStates();
  _timers.after(kFreshHighlight, [this, created] {
    // Removes just this batch, so a reminder created shortly afterwards keeps its own full
    // highlight time.
    for (const qint64 id : created) _freshIds.remove(id);
    _applyCardStates();
  });
  emit bringIntoViewRequested(created.first());
}

void HomeScreenState::_serveRevealRequest() {
  const std::optional<TickvaleAppState::RevealRequest>& request = _controller.revealRequest();
  // Requests are told apart by seq, not by reminder: a repeated change does not reveal twice, but
  // a new request for the same reminder does.
  if (!_firstFrameShown || !request || request->seq == _servedRevealSeq) return;
  // Marked as served before the lookup, so a request for a reminder found in none of the lists is
  // dropped, not retried.
  _servedRevealSeq = request->seq;
  const HomeLists lists = listsOf(_controller);
  const std::optional<HomeTab> tab = tabHolding(lists, request->id);
  if (!tab) return;
  // The tab was found in the unfiltered lists; a query left in place could hide the very card to
  // be revealed.
  if (_searchOpen || !_searchText.isEmpty()) {
    _searchText.clear();
    emit composerFocusRequested();
  }
  _searchOpen = false;
  _tab = *tab;
  _selectedId = request->id;
  _showSection(lists);
  _applyCardStates();
  emit viewChanged();
  emit revealRequested(request->id);
}

void HomeScreenState::_showSection() { _showSection(listsOf(_controller)); }

// Does not emit viewChanged; callers that altered view state do so themselves.
void HomeScreenState::_showSection(const HomeLists& lists) {
  const HomeLists shown = filterBySearch(lists, _searchText);
  const AppSettings& settings = _controller.settings();
  std::vector<HomeRow> rows =
      buildSection(_tab, shown, _clock.nowMs(), settings.lang, settings.visualStyle);
  // Banners are added after filtering, so a search does not hide them. Each goes to the front, so
  // with both shown the order is created, update, then the section. Their fixed keys let the list
  // recognise them across rebuilds.
  if (updateBannerShown()) {
    rows.insert(rows.begin(),
                HomeRow{.kind = HomeRow::Kind::UpdateBanner, .key = QStringLiteral("update")});
  }
  if (_creation.bannerShown()) {
    rows.insert(rows.begin(),
                HomeRow{.kind = HomeRow::Kind::CreatedBanner, .key = QStringLiteral("created")});
  }
  _list.show(std::move(rows));
}

void HomeScreenState::_setTab(HomeTab tab) {
  if (tab == _tab) return;
  _tab = tab;
  _showSection();
  emit viewChanged();
  emit listsChanged();
}

void HomeScreenState::_setSelected(std::optional<qint64> id) {
  if (id == _selectedId) return;
  _selectedId = id;
  _applyCardStates();
  emit viewChanged();
}

QString HomeScreenState::updateHeading() const {
  const std::optional<UpdateInfo>& info = _controller.updateInfo();
  if (!info) return {};
  return AppStrings::of(_controller.settings().lang)
      .updateAvailableVersion(info->release().version());
}

QString HomeScreenState::updateChange() const {
  const std::optional<UpdateInfo>& info = _controller.updateInfo();
  if (!info) return {};
  return AppStrings::of(_controller.settings().lang)
      .updateVersionChange(info->installedVersion(), info->release().version());
}

// Empty both without an offer and for an offer that has no notes.
QString HomeScreenState::updateNotes() const {
  const std::optional<UpdateInfo>& info = _controller.updateInfo();
  return info && info->notes() ? info->notes()->trimmed() : QString();
}

bool HomeScreenState::updateBannerShown() const {
  const std::optional<UpdateInfo>& info = _controller.updateInfo();
  // Dismissal hides one key only; an update with a different key brings the banner back.
  return info && info->key() != _hiddenUpdateKey;
}

void HomeScreenState::dismissUpdate() {
  const std::optional<UpdateInfo>& info = _controller.updateInfo();
  if (!info) return;
  // Copied before the controller is told, since info refers to the controller's own value, and so
  // that any rebuild during that call already leaves the banner out.
  _hiddenUpdateKey = info->key();
  _controller.dismissUpdate();
  _showSection();
}

void HomeScreenState::_onDialogShownChanged() {
  emit viewChanged();
  // Sent only when no dialog remains open, so opening one does not pull the focus back out of it.
  if (!dialogOpen()) emit focusReturnRequested();
}

// Hands over all three states together, and must follow every change to the selection, the fresh
// ids or the exit kinds.
void HomeScreenState::_applyCardStates() {
  _list.setCardStates(_selectedId, _freshIds, _actions.exitKinds());
}

}  // namespace tickvale
