import QtQuick
import Tickvale.Ui

// Leans the content towards the pointer: scaled to hoverScale while the pointer is over it.
Item {
    id: root

    default property alias content: holder.data
    property real hoverScale: 1.006
    readonly property bool hovered: hover.hovered

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        scale: hover.hovered ? root.hoverScale : 1

        Behavior on scale { NumberAnimation { duration: 160 * Motion.durationFactor; easing: Motion.easeOut } }
    }

    HoverHandler {
        id: hover
    }
}
