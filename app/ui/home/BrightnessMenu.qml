import QtQuick
import Tickvale.Ui

// The toolbar's brightness menu: automatic, light and dark, each with its line icon.
ThemedMenu {
    id: root

    required property ToolbarMenus menus

    component BrightnessMenuItem: ThemedMenuItem {
        id: brightnessItem
        required property var entry
        required property ToolbarMenus menus
        property int glyph
        objectName: "brightnessEntry-" + entry.value
        text: entry.label
        emoji: entry.emoji
        checked: entry.current
        leadingItem: LineIcon {
            implicitWidth: 18
            implicitHeight: 18
            glyph: brightnessItem.glyph
            color: brightnessItem.entry.current ? brightnessItem.theme.palette.accent : brightnessItem.theme.palette.textMuted
        }
        onTriggered: menus.chooseBrightness(entry.value)
    }

    width: 200
    y: -height - 6

    BrightnessMenuItem { theme: root.theme; entry: root.menus.brightnessEntries[0]; menus: root.menus; glyph: LineIcon.AutoBrightness }
    BrightnessMenuItem { theme: root.theme; entry: root.menus.brightnessEntries[1]; menus: root.menus; glyph: LineIcon.Sun }
    BrightnessMenuItem { theme: root.theme; entry: root.menus.brightnessEntries[2]; menus: root.menus; glyph: LineIcon.Moon }
}
