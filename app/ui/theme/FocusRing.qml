import QtQuick

// The ring that marks the control holding the keyboard's focus: 2 px in the accent colour, just
// outside the control and following its corners.
Rectangle {
    id: root

    required property Item target
    required property color accent
    property real targetRadius: 0
    property bool shown: false

    // Outside the control; negative draws it inside, where the control is clipped.
    property real gap: 2

    x: -gap - border.width
    y: -gap - border.width
    width: target.width + 2 * (gap + border.width)
    height: target.height + 2 * (gap + border.width)
    radius: targetRadius > 0 ? targetRadius + gap + border.width : 0
    z: 1
    color: "transparent"
    border.width: 2
    border.color: accent
    visible: shown
}
