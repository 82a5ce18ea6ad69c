import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// What an empty section shows: its message, and on the active tab the sample prompts that fill
// the composer.
ColumnLayout {
    id: root

    required property string message
    required property WindowTheme theme
    property int glyph: LineIcon.Clock
    property var prompts: []

    signal promptChosen(string prompt)

    spacing: 12

    Item { implicitHeight: 40 }
    Rectangle {
        Layout.alignment: Qt.AlignHCenter
        implicitWidth: 56
        implicitHeight: 56
        radius: 28
        color: root.theme.palette.cardMuted
        LineIcon {
            anchors.centerIn: parent
            width: 28
            height: 28
            glyph: root.glyph
            color: root.theme.palette.textMuted
        }
    }
    ThemedText {
        theme: root.theme
        Layout.fillWidth: true
        Layout.leftMargin: 24
        Layout.rightMargin: 24
        text: root.message
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        font.pixelSize: 14
        color: root.theme.palette.textMuted
    }
    component Prompt: OutlinedButton {
        Layout.alignment: Qt.AlignHCenter
        visible: text !== ""
        font.pixelSize: 12
    }
    Prompt {
        theme: root.theme
        text: root.prompts.length > 0 ? root.prompts[0] : ""
        onClicked: root.promptChosen(text)
    }
    Prompt {
        theme: root.theme
        text: root.prompts.length > 1 ? root.prompts[1] : ""
        onClicked: root.promptChosen(text)
    }
    Prompt {
        theme: root.theme
        text: root.prompts.length > 2 ? root.prompts[2] : ""
        onClicked: root.promptChosen(text)
    }
}
