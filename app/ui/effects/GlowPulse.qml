import QtQuick
import Tickvale.Ui

// Lights a glow in a colour around its content whenever it is given a colour other than the
// last one: a quick rise, then held (completing, deleting) or fading out (fresh cards) over
// 1.5 s. The same colour again does not restart it.
Item {
    id: root

    default property alias content: holder.data
    // Transparent for none.
    property color color: "transparent"
    property bool hold: false
    property real radius: 0

    // The colour of the run in progress, and its linear progress 0 … 1.
    property color runColor: "transparent"
    property real runProgress: 0
    readonly property real intensity: root.runColor.a > 0 ? Motion.glowIntensity(root.runProgress, root.hold) : 0

    function faded(opacity: real): color {
        return Qt.rgba(root.runColor.r, root.runColor.g, root.runColor.b, root.runColor.a * opacity);
    }

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    RoundedBox {
        anchors.fill: parent
        radius: root.radius
        visible: root.intensity > 0.001
        shadows: [
            { color: root.faded(0.45 * root.intensity), offsetX: 0, offsetY: 0,
              blur: 14 * root.intensity + 2, spread: root.intensity },
            { color: root.faded(0.25 * root.intensity), offsetX: 0, offsetY: 0, blur: 6 }
        ]
    }

    Item {
        id: holder
        anchors.fill: parent
    }

    NumberAnimation {
        id: run
        target: root
        property: "runProgress"
        from: 0
        to: 1
        duration: 1500 * Motion.durationFactor
    }

    function follow(): void {
        if (Qt.colorEqual(root.color, root.runColor))
            return;
        root.runColor = root.color;
        run.stop();
        root.runProgress = 0;
        if (root.runColor.a > 0)
            run.start();
    }

    onColorChanged: follow()
    Component.onCompleted: follow()
}
