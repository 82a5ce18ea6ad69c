import QtQuick
import Tickvale.Ui

// The toolbar's style menu: the three styles, each with its swatch and in its own font.
ThemedMenu {
    id: root

    required property ToolbarMenus menus

    component StyleMenuItem: ThemedMenuItem {
        id: styleItem
        required property var entry
        required property ToolbarMenus menus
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
        onTriggered: menus.chooseStyle(entry.value)
    }

    width: 270
    y: -height - 6

    StyleMenuItem { theme: root.theme; entry: root.menus.styleEntries[0]; menus: root.menus }
    StyleMenuItem { theme: root.theme; entry: root.menus.styleEntries[1]; menus: root.menus }
    StyleMenuItem { theme: root.theme; entry: root.menus.styleEntries[2]; menus: root.menus }
}
