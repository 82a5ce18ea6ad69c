import QtQuick
import QtQuick.Controls.Basic
import Tickvale.Ui

// An on/off switch whose track turns the accent colour when on.
Switch {
    id: root

    required property WindowTheme theme

    font.family: theme.fontFamily
    spacing: 10
    // The keyboard reaches it; a click leaves the focus where it was.
    focusPolicy: Qt.TabFocus

    indicator: Rectangle {
        implicitWidth: 40
        implicitHeight: 24
        x: root.leftPadding
        y: (root.height - height) / 2
        radius: height / 2
        color: root.checked ? root.theme.controls.switchTrackOn : root.theme.palette.cardMuted
        border.width: root.checked ? 0 : root.theme.controls.borderWidth
        border.color: root.theme.controls.borderColor
        opacity: root.enabled ? 1 : 0.5

        Behavior on color { ColorAnimation { duration: 150 * Motion.durationFactor; easing: Motion.easeOut } }

        FocusRing {
            target: parent
            accent: root.theme.palette.accent
            targetRadius: parent.height / 2
            shown: root.visualFocus
        }

        Rectangle {
            width: 18
            height: 18
            radius: 9
            y: 3
            x: root.checked ? parent.width - width - 3 : 3
            color: "white"

            Behavior on x { NumberAnimation { duration: 150 * Motion.durationFactor; easing: Motion.easeOut } }
        }
    }
    contentItem: Text {
        leftPadding: root.indicator.width + root.spacing
        text: root.text
        font: root.font
        color: root.theme.palette.text
        verticalAlignment: Text.AlignVCenter
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }
}
