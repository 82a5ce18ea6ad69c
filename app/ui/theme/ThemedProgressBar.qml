import QtQuick
import QtQuick.Controls.Basic
import Tickvale.Ui

// A thin rounded progress bar in the accent colour; indeterminate shows a sliding segment.
ProgressBar {
    id: root

    required property WindowTheme theme

    background: Rectangle {
        implicitWidth: 160
        implicitHeight: 4
        radius: 2
        color: root.theme.palette.cardMuted
    }
    contentItem: Item {
        implicitHeight: 4
        clip: true

        Rectangle {
            height: parent.height
            radius: 2
            color: root.theme.controls.progress
            width: root.indeterminate ? parent.width * 0.3 : parent.width * root.visualPosition

            NumberAnimation on x {
                from: -root.width * 0.3
                to: root.width
                // A loop cannot jump to its end: with motion off it stands still.
                duration: 1200
                loops: Animation.Infinite
                running: root.indeterminate && root.visible && Motion.durationFactor > 0
            }
        }
    }
}
