import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Tickvale.Ui

// A modal dialog on the card colour, untinted, with large rounded corners and a hairline border.
Dialog {
    id: root

    required property WindowTheme theme
    // The window's size decides the dialog's width and spacing.
    readonly property real windowWidth: T.Overlay.overlay ? T.Overlay.overlay.width : 0
    readonly property real windowHeight: T.Overlay.overlay ? T.Overlay.overlay.height : 0

    modal: true
    focus: true
    padding: 20
    font.family: root.theme.fontFamily
    anchors.centerIn: T.Overlay.overlay

    background: RoundedBox {
        radius: root.theme.controls.dialogRadius
        fillFrom: root.theme.controls.dialogBackground
        borderColor: root.theme.controls.borderColor
        borderWidth: root.theme.controls.borderWidth
        shadows: root.theme.palette.raisedShadows
    }
    header: Text {
        visible: root.title !== ""
        text: root.title
        padding: 20
        bottomPadding: 0
        font.family: root.theme.fontFamily
        font.pixelSize: 17
        font.weight: Font.DemiBold
        color: root.theme.palette.text
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.22)
    }
}
