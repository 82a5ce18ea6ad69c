import QtQuick
import Tickvale.Ui

// A label with an emoji before or after it, centred. Each emoji is drawn apart from the words:
// its colour face is a font of its own, which Qt does not pick inside ordinary text.
Item {
    id: root

    required property WindowTheme theme
    property string text: ""
    property string leadingEmoji: ""
    property string trailingEmoji: ""
    // The words' font family; the palette's when empty.
    property string fontFamily: ""
    property real pixelSize: 13
    property bool strong: false
    property color color: theme.palette.text

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 5
        Emoji {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.leadingEmoji !== ""
            text: root.leadingEmoji
            size: root.pixelSize
        }
        ThemedText {
            anchors.verticalCenter: parent.verticalCenter
            theme: root.theme
            text: root.text
            font.family: root.fontFamily !== "" ? root.fontFamily : root.theme.fontFamily
            font.pixelSize: root.pixelSize
            font.weight: root.strong ? Font.DemiBold : Font.Normal
            color: root.color
        }
        Emoji {
            anchors.verticalCenter: parent.verticalCenter
            visible: root.trailingEmoji !== ""
            text: root.trailingEmoji
            size: root.pixelSize
        }
    }
}
