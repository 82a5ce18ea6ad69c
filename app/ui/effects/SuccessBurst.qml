import QtQuick
import Tickvale.Ui

// A ring and eight rays bursting out of a square of the given size, as it is created and again
// on play().
// Centre it on what it celebrates; it paints well beyond its own square.
Item {
    id: root

    property color color: "transparent"
    property real size: 20

    width: size
    height: size

    SuccessBurstPainter {
        id: painter
        anchors.centerIn: parent
        // The rays end 2.4 radii from the centre; the rest is room for their round caps.
        width: root.size * 2.4 + 8
        height: width
        radius: root.size / 2
        color: root.color
    }

    function play(): void {
        burst.restart();
    }

    NumberAnimation {
        id: burst
        target: painter
        property: "progress"
        from: 0
        to: 1
        duration: 650 * Motion.durationFactor
        easing: Motion.easeOutCubic
        running: true
    }
}
