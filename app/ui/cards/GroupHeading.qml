import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// A group's heading in the list: its word, a badge with its card count, and a hairline to the
// row's end.
Item {
    id: root

    required property string text
    required property int count
    required property string spokenText
    required property WindowTheme theme

    implicitHeight: 34
    Accessible.role: Accessible.Heading
    Accessible.name: root.spokenText

    RowLayout {
        anchors { left: parent.left; right: parent.right; bottom: parent.bottom; bottomMargin: 8 }
        spacing: 8

        ThemedText {
            theme: root.theme
            text: root.text
            font.pixelSize: 11
            font.weight: Font.Bold
            font.letterSpacing: 0.8
            color: root.theme.palette.textMuted
        }
        Rectangle {
            implicitWidth: Math.max(18, countText.implicitWidth + 10)
            implicitHeight: 18
            radius: 9
            color: root.theme.palette.cardMuted
            ThemedText {
                id: countText
                theme: root.theme
                anchors.centerIn: parent
                text: root.count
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
