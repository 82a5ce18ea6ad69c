import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// A group's heading in the list: its word, a badge with its card count, and a hairline to the
// row's end.
Item {
    id: root

    required property string text
    required property int count
    required property WindowTheme theme

    implicitHeight: 34

    RowLayout {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 8 }
        spacing: 8

        Text {
            text: root.text
            font.family: root.theme.fontFamily
            font.pixelSize: 11
            font.weight: Font.Bold
            font.letterSpacing: 0.8
            color: root.theme.palette.textMuted
            textFormat: Text.PlainText
        }
        Rectangle {
            implicitWidth: Math.max(18, countText.implicitWidth + 10)
            implicitHeight: 18
            radius: 9
            color: root.theme.palette.cardMuted
            Text {
                id: countText
                anchors.centerIn: parent
                text: root.count
                font.family: root.theme.fontFamily
                font.pixelSize: 10
                font.weight: Font.DemiBold
                color: root.theme.palette.textMuted
            }
        }
        Rectangle {
            Layout.fillWidth: true
            implicitHeight: 1
            color: root.theme.palette.hairlineFaint
        }
    }
}
