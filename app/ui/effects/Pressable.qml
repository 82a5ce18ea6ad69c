import QtQuick
import Tickvale.Ui

// Gives under the pointer: pressing shrinks the content to pressedScale quickly, releasing lets
// it spring back with a small bounce. It only watches the pointer; clicks reach the content.
Item {
    id: root

    default property alias content: holder.data
    property real pressedScale: 0.94
    readonly property bool pressed: press.active

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
    }

    PointHandler {
        id: press
        acceptedButtons: Qt.LeftButton
        onActiveChanged: active ? pressDown.restart() : release.restart()
    }

    NumberAnimation {
        id: pressDown
        target: holder
        property: "scale"
        to: root.pressedScale
        duration: 90 * Motion.durationFactor
        easing: Motion.easeOut
    }
    NumberAnimation {
        id: release
        target: holder
        property: "scale"
        to: 1
        duration: 260 * Motion.durationFactor
        easing: Motion.easeOutBack
    }
}
