import QtQuick
import Tickvale.Ui

// The transient message bar at the bottom of the window; a click closes it early.
RoundedBox {
    id: root

    required property WindowTheme theme
    required property MessageFeed feed

    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.feed.text
    implicitHeight: label.implicitHeight + 24
    radius: root.theme.palette.radiusSmall
    fillFrom: root.theme.controls.messageBarBackground
    shadows: root.theme.palette.raisedShadows
    opacity: feed.shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: 200 * Motion.durationFactor; easing: Motion.easeOutCubic } }

    ThemedText {
        id: label
        objectName: "messageBarText"
        theme: root.theme
        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 16 }
        text: root.feed.text
        wrapMode: Text.Wrap
        font.pixelSize: 13
        color: root.theme.controls.messageBarText
    }
    TapHandler {
        onTapped: root.feed.close()
    }
}
