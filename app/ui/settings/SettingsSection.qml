import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// A titled group of the settings dialog.
ColumnLayout {
    id: root

    required property WindowTheme theme
    property string title: ""
    default property alias content: body.data

    spacing: 8

    Text {
        Layout.fillWidth: true
        text: root.title
        textFormat: Text.PlainText
        font.family: root.theme.fontFamily
        font.pixelSize: 12
        font.weight: Font.DemiBold
        font.capitalization: Font.AllUppercase
        color: root.theme.palette.textMuted
    }
    ColumnLayout {
        id: body
        Layout.fillWidth: true
        spacing: 8
    }
}
