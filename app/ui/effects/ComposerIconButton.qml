import QtQuick
import Tickvale.Ui

// A 32 × 32 round click target holding one line icon, that gives under the pointer. Its name says
// what it does, to a screen reader and, as its tooltip, to the pointer.
ClickTarget {
    id: root

    required property WindowTheme theme
    property int iconGlyph: LineIcon.Check
    property color color: theme.palette.textMuted
    property real iconSize: 18

    focusColor: theme.palette.accent
    implicitWidth: 32
    implicitHeight: 32

    Pressable {
        anchors.fill: parent
        pressedScale: 0.88

        Rectangle {
            width: root.width
            height: root.height
            radius: width / 2
            color: root.hovered ? root.theme.palette.card : "transparent"

            LineIcon {
                anchors.centerIn: parent
                width: root.iconSize
                height: root.iconSize
                glyph: root.iconGlyph
                color: root.color
            }
        }
    }
    HoverToolTip {
        theme: root.theme
        text: root.name
        shown: root.hovered
    }
}
