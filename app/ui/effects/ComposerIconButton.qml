import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Controls.impl
import Tickvale.Ui

// A 32 × 32 round click target holding one icon, that gives under the pointer, with an optional
// tooltip.
Pressable {
    id: root

    required property WindowTheme theme
    property url icon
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
            color: button.hovered ? root.theme.palette.cardMuted : "transparent"
        }
        contentItem: Item {
            IconImage {
                anchors.centerIn: parent
                source: root.icon
                color: root.color
                sourceSize.width: root.iconSize
                sourceSize.height: root.iconSize
            }
        }
        onClicked: root.clicked()

        PillToolTip {
            theme: root.theme
            text: root.toolTip
            visible: root.toolTip !== "" && button.hovered
        }
    }
}
