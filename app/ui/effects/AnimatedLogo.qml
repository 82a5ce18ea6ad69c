import QtQuick
import Tickvale.Ui

// The toolbar's logo: the avatar picture in a circle (a robot emoji when the picture cannot be
// loaded) over an accent glow. It grows in with a slight overshoot while the glow strengthens,
// and leans in a little under the pointer.
Item {
    id: root

    property real size: 26
    required property tickvalePalette palette
    // Progress of the appearance: raw for the glow, eased for the growth.
    property real appearance: 0
    property real growth: 0
    property real hoverScale: hover.hovered ? 1.08 : 1

    implicitWidth: size
    implicitHeight: size
    scale: (0.9 + 0.1 * growth) * hoverScale

    Behavior on hoverScale { NumberAnimation { duration: 160 * Motion.durationFactor; easing: Motion.easeOut } }

    RoundedBox {
        anchors.fill: parent
        radius: width / 2
        shadows: [{
            color: Qt.rgba(root.palette.accent.r, root.palette.accent.g, root.palette.accent.b,
                           0.10 + 0.15 * root.appearance),
            offsetX: 0, offsetY: 0, blur: 8 + 6 * root.appearance
        }]
    }

    Image {
        id: avatar
        anchors.fill: parent
        source: "../assets/bot-avatar.png"
        // Read on a loader thread: the first frame need not wait for the image plug-ins to load.
        asynchronous: true
        // Decoded at the size it is drawn: no mipmaps, whose generation costs a software
        // renderer a large part of the first frame.
        sourceSize.width: Math.ceil(root.size * Screen.devicePixelRatio)
        sourceSize.height: Math.ceil(root.size * Screen.devicePixelRatio)
        smooth: true
        visible: false
    }
    ShaderEffect {
        anchors.fill: parent
        visible: avatar.status === Image.Ready
        readonly property size quadSize: Qt.size(width, height)
        readonly property Image source: avatar
        fragmentShader: "shaders/circle_image.frag.qsb"
    }
    Emoji {
        anchors.centerIn: parent
        visible: avatar.status === Image.Error
        text: "🤖"
        size: 20
    }

    HoverHandler {
        id: hover
    }

    ParallelAnimation {
        running: true
        NumberAnimation { target: root; property: "appearance"; from: 0; to: 1; duration: 650 * Motion.durationFactor }
        NumberAnimation { target: root; property: "growth"; from: 0; to: 1; duration: 650 * Motion.durationFactor; easing: Motion.easeOutBack }
    }
}
