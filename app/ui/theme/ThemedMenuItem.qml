import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tickvale.Ui

// One row of a themed menu: an optional leading mark, an optional emoji in colour, the label and a
// check mark on the current choice, which is also bold and tinted.
MenuItem {
    id: root

    required property WindowTheme theme
    // Shown before the label; an item, so the row's owner can bind it in its own scope.
    property Item leadingItem: null
    property string emoji: ""
    property string labelFamily: theme.fontFamily

    checkable: false
    // Every menu of the window is a choice: screen readers hear which one is current.
    Accessible.checkable: true
    Accessible.checked: root.checked
    hoverEnabled: true
    topPadding: 8
    bottomPadding: 8
    leftPadding: 10
    rightPadding: 10

    indicator: Item {}
    arrow: Item {}
    contentItem: RowLayout {
        spacing: 10
        Item {
            visible: root.leadingItem !== null
            implicitWidth: root.leadingItem ? root.leadingItem.implicitWidth : 0
            implicitHeight: root.leadingItem ? root.leadingItem.implicitHeight : 0
            children: root.leadingItem ? [root.leadingItem] : []
        }
        Emoji {
            visible: root.emoji !== ""
            text: root.emoji
            size: 14
        }
        Text {
            Layout.fillWidth: true
            text: root.text
            font.family: root.labelFamily
            font.pixelSize: 13
            font.weight: root.checked ? Font.DemiBold : Font.Normal
            color: root.checked ? root.theme.palette.accent : root.theme.palette.text
            textFormat: Text.PlainText
            elide: Text.ElideRight
        }
        LineIcon {
            implicitWidth: 16
            implicitHeight: 16
            visible: root.checked
            glyph: LineIcon.Check
            color: root.theme.palette.accent
        }
    }
    background: Rectangle {
        radius: root.theme.palette.radiusSmall - 4
        color: root.highlighted ? root.theme.palette.cardMuted : "transparent"
    }
}
