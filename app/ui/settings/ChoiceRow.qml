import QtQuick
import QtQuick.Controls.Basic
import Tickvale.Ui

// A setting with a label and a drop-down of choices on the right.
Item {
    id: root

    required property WindowTheme theme
    property string label: ""
    property var choices: []
    property int currentIndex: 0
    // Narrower drop-downs in narrow windows.
    property real boxWidth: 190

    signal chosen(int index)

    implicitHeight: Math.max(caption.implicitHeight, box.implicitHeight)
    // A row that does not apply at the moment (follow-ups while repeats are off) fades.
    opacity: enabled ? 1 : 0.5

    ThemedText {
        id: caption
        theme: root.theme
        anchors { left: parent.left; right: box.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        text: root.label
        wrapMode: Text.Wrap
        font.pixelSize: 14
        color: root.theme.palette.text
    }
    ComboBox {
        id: box
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        width: root.boxWidth
        Accessible.name: root.label
        model: root.choices
        font.family: root.theme.fontFamily
        font.pixelSize: 13
        palette.button: root.theme.palette.cardMuted
        palette.buttonText: root.theme.palette.text
        palette.window: root.theme.controls.menuBackground
        palette.text: root.theme.palette.text
        palette.windowText: root.theme.palette.text
        palette.highlight: root.theme.palette.accent
        palette.highlightedText: root.theme.controls.onPrimary
        palette.base: root.theme.controls.menuBackground
        palette.light: root.theme.palette.cardMuted
        palette.mid: root.theme.palette.hairline
        palette.dark: root.theme.palette.textMuted
        // A choice wider than the box ends in an ellipsis instead of being cut off.
        contentItem: Text {
            leftPadding: 12
            rightPadding: 1
            text: box.displayText
            textFormat: Text.PlainText
            font: box.font
            color: box.palette.buttonText
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
        }
        onActivated: index => root.chosen(index)
        // Set after the model: a new model resets the current index.
        onModelChanged: currentIndex = root.currentIndex
        Component.onCompleted: currentIndex = root.currentIndex
        Connections {
            target: root
            function onCurrentIndexChanged(): void { box.currentIndex = root.currentIndex; }
        }
    }
}
