import QtQuick
import Tickvale.Ui

// The list of the home screen's section. Its delegates reach the theme and the screen's state
// through it (ListView.view), since a delegate cannot see the ids around it.
//
// On the keyboard it is one stop of Tab: the focus goes to a card, Up and Down move it between
// cards over the headings, Home and End to the first and the last, Enter or Space selects the
// card and unfolds its actions, Delete moves it to the trash as its Delete button does.
ListView {
    id: list
    objectName: "reminderList"
    required property WindowTheme theme
    required property HomeScreenState home
    // The list's name for screen readers: the section shown.
    required property string name

    // A card took the keyboard's focus; the screen scrolls it clear of the chrome.
    signal cardFocused(int reminderId)

    readonly property ReminderCard focusedCard: list.currentItem as ReminderCard

    function focusRow(row: int): void {
        if (row < 0)
            return;
        list.currentIndex = row;
        if (!list.focusedCard)
            return;
        list.focusedCard.forceActiveFocus(Qt.TabFocusReason);
        list.cardFocused(list.focusedCard.reminderId);
    }

    // The card at the current row, or the nearest one after it, else before it.
    function focusNearestCard(): void {
        const from = Math.max(list.currentIndex, 0);
        const after = list.home.list.nextCardRow(from - 1, 1);
        list.focusRow(after >= 0 ? after : list.home.list.nextCardRow(from, -1));
    }

    clip: true
    cacheBuffer: 400
    boundsBehavior: Flickable.StopAtBounds
    activeFocusOnTab: true
    keyNavigationEnabled: false
    highlightFollowsCurrentItem: false
    currentIndex: -1
    Accessible.role: Accessible.List
    Accessible.name: list.name

    // Coming in by Tab, or left holding the focus itself when a focused action folded away: the
    // focus goes to the current card, else the first.
    Connections {
        target: list.Window.window
        function onActiveFocusItemChanged(): void {
            if (list.Window.activeFocusItem === list)
                list.focusNearestCard();
        }
    }
    // The focused card left the section: the focus goes to the card that took its place.
    onCurrentItemChanged: {
        if (list.activeFocus && !list.focusedCard)
            list.focusNearestCard();
    }

    Keys.onUpPressed: list.focusRow(list.home.list.nextCardRow(list.currentIndex, -1))
    Keys.onDownPressed: list.focusRow(list.home.list.nextCardRow(list.currentIndex, 1))
    Keys.onPressed: event => {
        if (event.modifiers !== Qt.NoModifier && event.modifiers !== Qt.KeypadModifier)
            return;
        switch (event.key) {
        case Qt.Key_Home:
            list.focusRow(list.home.list.nextCardRow(-1, 1));
            break;
        case Qt.Key_End:
            list.focusRow(list.home.list.nextCardRow(list.count, -1));
            break;
        case Qt.Key_Return:
        case Qt.Key_Enter:
        case Qt.Key_Space:
            if (list.focusedCard && list.focusedCard.activeFocus)
                list.home.toggleSelection(list.focusedCard.reminderId);
            break;
        case Qt.Key_Delete:
            if (list.focusedCard && list.focusedCard.activeFocus)
                list.home.deleteCard(list.focusedCard.reminderId);
            break;
        case Qt.Key_Right:
            if (list.focusedCard && list.focusedCard.activeFocus)
                list.focusedCard.focusAction(0);
            break;
        default:
            return;
        }
        event.accepted = true;
    }
}
