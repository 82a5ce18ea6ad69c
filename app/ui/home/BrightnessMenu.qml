import QtQuick
import Tickvale.Ui

// The toolbar's brightness menu: automatic, light and dark, each with its line icon.
ThemedMenu {
    id: root

    required property HomeScreenState screen
    readonly property var entries: screen.menuEntries("brightness", theme.dark)

    component BrightnessMenuItem: ThemedMenuItem {
        id: brightnessItem
        required property var entry
        required property HomeScreenState screen
        property int glyph
        text: entry.label
        emoji: entry.emoji
        checked: entry.current
        leadingItem: LineIcon {
            implicitWidth: 18
            implicitHeight: 18
            glyph: brightnessItem.glyph
            color: brightnessItem.entry.current ? brightnessItem.theme.palette.accent : brightnessItem.theme.palette.textMuted
        }
        onTriggered: screen.choose("brightness", entry.value)
    }

    width: 200
    y: -height - 6

    BrightnessMenuItem { theme: root.theme; entry: root.entries[0]; screen: root.screen; glyph: LineIcon.AutoBrightness }
    BrightnessMenuItem { theme: root.theme; entry: root.entries[1]; screen: root.screen; glyph: LineIcon.Sun }
    BrightnessMenuItem { theme: root.theme; entry: root.entries[2]; screen: root.screen; glyph: LineIcon.Moon }
}
