#pragma once

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QHash>
#include <QSet>

#include <vector>

#include "ui/home/card_facts.h"
#include "ui/home/home_sections.h"

namespace tickvale {

// The rows of the section on screen, for one ListView: the created and the update banners,
// headings, cards, an empty block and the clear-trash button. A new section is applied as removals,
// moves and inserts keyed by row, never a reset, so entrances, exits and the scroll position
// survive the controller's reloads.
class HomeListModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("The home screen's list is made by its state")

 public:
  enum Role {
    // A HomeRows::Kind.
    KindRole = Qt::UserRole + 1,
    // Stable across reloads: "card:42", "heading:today".
    KeyRole,
    // Headings: the group word as shown; empty blocks: the message; the clear button: its label.
    TextRole,
    // Headings: the group's card count.
    CountRole,
    ReminderIdRole,
    // The card is in the completed section; in the trash.
    CompletedRole,
    InTrashRole,
    TitleRole,
    OriginTextRole,
    OriginUrlRole,
    OverdueRole,
    UrgentRole,
    DueTextRole,
    RelativeTextRole,
    RepeatTextRole,
    SelectedRole,
    FreshRole,
    // "", "complete", "delete" or "remove".
    ExitKindRole,
    // A HomeRows::Tint.
    TintRole,
    // The action row of a selected card, in the language of the moment (see cardButtons());
    // empty for a card that is not selected.
    ButtonsRole,
    // Cards: the card as one sentence for screen readers; headings: the group and its count.
    SpokenTextRole,
    // Cards: the completion circle's name, by what clicking it does.
    CircleNameRole,
  };

  explicit HomeListModel(QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // Brings the rows in line with the section, row by row.
  void show(std::vector<HomeRow> rows);
  // The language and the moment the cards' texts are written for.
  void setMoment(AppLang lang, qint64 nowMs);
  // The screen's per-card state; only the cards whose state changed are refreshed.
  void setCardStates(std::optional<qint64> selectedId, QSet<qint64> freshIds,
                     QHash<qint64, QString> exitKinds);
  // The row of a reminder's card; -1 when the section has none.
  int rowOfReminder(qint64 id) const;
  // The kind of a reminder's card on screen; none when the section has none.
  std::optional<HomeRow::CardKind> cardKindOf(qint64 id) const;
  // The nearest card's row from `row` (not included) in `direction` (+1 down, -1 up); -1 when
  // there is none. From -1 down it finds the first card, from rowCount() up the last.
  Q_INVOKABLE int nextCardRow(int row, int direction) const;

 private:
  struct Row {
    HomeRow row;
    // Written when a view first asks for them: only the cards on screen pay for their texts.
    mutable std::optional<CardFacts> facts{};
  };

  const CardFacts& _factsOf(const Row& entry) const;
  HomeRows::Tint _tintOf(qint64 id) const;
  qsizetype _indexOf(const QString& key, qsizetype from) const;

  std::vector<Row> _rows;
  AppLang _lang = AppLang::en;
  qint64 _nowMs = 0;
  std::optional<qint64> _selectedId;
  QSet<qint64> _freshIds;
  QHash<qint64, QString> _exitKinds;
};

}  // namespace tickvale
