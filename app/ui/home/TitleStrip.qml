import QtQuick
import Tickvale.Ui

// The thin strip at the top of the window with the product's name.
Item {
    id: root

    required property string title
    required property WindowTheme theme

    implicitHeight: 28

    Text {
        anchors.centerIn: parent
        text: root.title
        font.family: root.theme.fontFamily
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: root.theme.palette.text
        textFormat: Text.PlainText
    }
}
