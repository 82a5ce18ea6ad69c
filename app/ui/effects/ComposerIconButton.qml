import QtQuick
import QtQuick.Controls.Basic
import Tickvale.Ui

// A 32 × 32 round click target holding one line icon, that gives under the pointer, with an
// optional tooltip.
Pressable {
    id: root

    required property WindowTheme theme
    property int iconGlyph: LineIcon.Check
    property color color: theme.palette.textMuted
    property real iconSize: 18
    property string toolTip: ""

    signal clicked()

    pressedScale: 0.88
    implicitWidth: 32
    implicitHeight: 32

    AbstractButton {
        id: button
        anchors.fill: parent
        hoverEnabled: true
        focusPolicy: Qt.NoFocus
        background: Rectangle {
            radius: width / 2
            color: button.hovered ? root.theme.palette.card : "transparent"
        }
        contentItem: Item {
            LineIcon {
                anchors.centerIn: parent
                width: root.iconSize
                height: root.iconSize
                glyph: root.iconGlyph
                color: root.color
            }
        }
        onClicked: root.clicked()

        HoverToolTip {
            theme: root.theme
            text: root.toolTip
            shown: button.hovered
        }
    }
}
