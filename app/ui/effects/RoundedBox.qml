import QtQuick

// A rounded box with up to two shadow or glow layers under it, in one shader pass: the box
// fills this item, the layers spill outside it as far as their blur, offset and spread reach.
// Animate layer opacity rather than blur where it can be helped.
Item {
    id: root

    // Layers, lowest first: boxShadow values or objects with color, offsetX, offsetY, blur and
    // an optional spread.
    property var shadows: []
    property real radius: 0
    property color fillFrom: "transparent"
    property color fillTo: fillFrom
    // Top-left to bottom-right; otherwise top to bottom.
    property bool diagonal: false
    property color borderColor: "transparent"
    property real borderWidth: 0

    // Blur radius to Gaussian sigma, as box shadows are usually specified.
    function sigmaOf(blur: real): real {
        return blur > 0 ? blur * 0.57735 + 0.5 : 0;
    }
    function shapeOf(layer): vector4d {
        return layer ? Qt.vector4d(layer.offsetX, layer.offsetY, sigmaOf(layer.blur), layer.spread || 0)
                     : Qt.vector4d(0, 0, 0, 0);
    }
    function reachOf(layer): real {
        if (!layer)
            return 0;
        return 3 * sigmaOf(layer.blur) + Math.max(Math.abs(layer.offsetX), Math.abs(layer.offsetY))
                + (layer.spread || 0) + 1;
    }

    readonly property var lowerLayer: shadows && shadows.length > 0 ? shadows[0] : null
    readonly property var upperLayer: shadows && shadows.length > 1 ? shadows[1] : null
    readonly property real spill: Math.ceil(Math.max(reachOf(lowerLayer), reachOf(upperLayer), 1))

    ShaderEffect {
        x: -root.spill
        y: -root.spill
        width: root.width + 2 * root.spill
        height: root.height + 2 * root.spill

        readonly property size quadSize: Qt.size(width, height)
        readonly property rect box: Qt.rect(root.spill, root.spill, root.width, root.height)
        readonly property real radius: root.radius
        readonly property color layerColor0: root.lowerLayer ? root.lowerLayer.color : "transparent"
        readonly property vector4d layerShape0: root.shapeOf(root.lowerLayer)
        readonly property color layerColor1: root.upperLayer ? root.upperLayer.color : "transparent"
        readonly property vector4d layerShape1: root.shapeOf(root.upperLayer)
        readonly property color fillFrom: root.fillFrom
        readonly property color fillTo: root.fillTo
        readonly property vector2d fillDirection: root.diagonal ? Qt.vector2d(1, 1) : Qt.vector2d(0, 1)
        readonly property color borderColor: root.borderColor
        readonly property real borderWidth: root.borderWidth

        fragmentShader: "shaders/rounded_box.frag.qsb"
    }
}
