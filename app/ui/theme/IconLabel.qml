import QtQuick
import Tickvale.Ui

// A button's label: a line icon before the text when there is one, both centred in the space
// the button gives, the text cut short with an ellipsis when that space runs out.
Item {
    id: root

    // A LineIcon glyph; none when negative.
    property int glyph: -1
    property string text: ""
    property font font
    property color color: "black"
    // The widest the label may be drawn.
    property real maxWidth: implicitWidth

    readonly property real iconSpace: glyph >= 0 ? icon.width + row.spacing : 0

    implicitWidth: iconSpace + label.implicitWidth
    implicitHeight: label.implicitHeight

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        LineIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            visible: root.glyph >= 0
            width: 14
            height: 14
            glyph: root.glyph >= 0 ? root.glyph : LineIcon.Check
            color: root.color
        }
        Text {
            id: label
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, root.maxWidth - root.iconSpace))
            text: root.text
            font: root.font
            color: root.color
            textFormat: Text.PlainText
            elide: Text.ElideRight
        }
    }
}
