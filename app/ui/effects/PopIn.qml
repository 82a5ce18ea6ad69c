import QtQuick
import Tickvale.Ui

// Pops its content in as it is created, and again on play(): fading in while growing from 92 %
// with a slight overshoot.
Item {
    id: root

    default property alias content: holder.data
    // Eased progress; it passes 1 briefly on the overshoot.
    property real progress: 0

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        opacity: Math.max(0, Math.min(1, root.progress))
        scale: 0.92 + 0.08 * root.progress
    }

    function play(): void {
        pop.restart();
    }

    NumberAnimation {
        id: pop
        target: root
        property: "progress"
        from: 0
        to: 1
        duration: 420 * Motion.durationFactor
        easing: Motion.easeOutBack
        running: true
    }
}
