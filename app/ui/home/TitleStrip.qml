import QtQuick
import Tickvale.Ui

// The thin strip at the top of the window with the product's name.
Item {
    id: root

    required property string title
    required property WindowTheme theme

    implicitHeight: 28

    ThemedText {
        theme: root.theme
        anchors.centerIn: parent
        text: root.title
        font.pixelSize: 13
        font.weight: Font.DemiBold
        color: root.theme.palette.text
    }
}
