import QtQuick
import Tickvale.Ui

// A style's swatch: a circle filled with its accent gradient, ringed in the accent when it is the
// current style, else in the hairline colour.
Item {
    id: root

    required property WindowTheme theme
    property color from
    property color to
    property bool current: false

    implicitWidth: 26
    implicitHeight: 26

    RoundedBox {
        anchors.fill: parent
        radius: width / 2
        fillFrom: root.from
        fillTo: root.to
        diagonal: true
    }
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: width / 2
        color: "transparent"
        border.width: root.current ? 2 : 1
        border.color: root.current ? root.theme.palette.accent : root.theme.palette.hairline
        Behavior on border.color { ColorAnimation { duration: 200 * Motion.durationFactor } }
        Behavior on border.width { NumberAnimation { duration: 200 * Motion.durationFactor } }
    }
}
