import QtQuick
import Tickvale.Ui

// The toolbar's style menu: the three styles, each with its swatch and in its own font.
ThemedMenu {
    id: root

    required property HomeScreenState screen
    readonly property var entries: screen.menuEntries("style", theme.dark)

    component StyleMenuItem: ThemedMenuItem {
        id: styleItem
        required property var entry
        required property HomeScreenState screen
        objectName: "styleEntry-" + entry.value
        text: entry.label
        emoji: entry.emoji
        checked: entry.current
        labelFamily: entry.fontFamily !== "" ? entry.fontFamily : theme.fontFamily
        leadingItem: StyleSwatch {
            theme: styleItem.theme
            from: styleItem.entry.swatchFrom
            to: styleItem.entry.swatchTo
            current: styleItem.entry.current
        }
        onTriggered: screen.choose("style", entry.value)
    }

    width: 270
    y: -height - 6

    StyleMenuItem { theme: root.theme; entry: root.entries[0]; screen: root.screen }
    StyleMenuItem { theme: root.theme; entry: root.entries[1]; screen: root.screen }
    StyleMenuItem { theme: root.theme; entry: root.entries[2]; screen: root.screen }
}
