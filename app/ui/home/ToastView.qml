import QtQuick
import Tickvale.Ui

// The toast at the top of the window: a pill with the toast's icon in its colour and one line of
// text. Clicks pass through it.
Item {
    id: root

    required property ToastFeed toast
    required property WindowTheme theme

    readonly property color tone: toast.tone === "success" ? theme.palette.success
                                 : toast.tone === "danger" ? theme.palette.danger : theme.palette.accent

    implicitHeight: 40
    opacity: toast.shown ? 1 : 0
    visible: opacity > 0
    Behavior on opacity { NumberAnimation { duration: root.toast.shown ? 260 : 200; easing: root.toast.shown ? Motion.easeOutBack : Motion.easeInCubic } }

    RoundedBox {
        anchors.centerIn: parent
        width: Math.min(root.width, row.implicitWidth + 24)
        height: 40
        radius: 20
        fillFrom: root.theme.palette.card
        borderColor: Qt.rgba(root.tone.r, root.tone.g, root.tone.b, 0.35)
        borderWidth: root.theme.palette.borderWidth
        shadows: [{ color: Qt.rgba(root.tone.r, root.tone.g, root.tone.b, 0.25), offsetX: 0, offsetY: 4, blur: 16 }]

        Row {
            id: row
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8

            Rectangle {
                width: 24
                height: 24
                radius: 12
                color: root.tone
                LineIcon {
                    anchors.centerIn: parent
                    width: 16
                    height: 16
                    glyph: root.toast.glyph
                    color: "white"
                }
            }
            Text {
                anchors.verticalCenter: parent.verticalCenter
                // The pill holds the whole line unless the window is too narrow for it.
                width: Math.min(implicitWidth, root.width - 24 - 24 - row.spacing)
                text: root.toast.text
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: root.theme.fontFamily
                font.pixelSize: 13
                font.weight: Font.DemiBold
                color: root.theme.palette.text
            }
        }
    }
}
