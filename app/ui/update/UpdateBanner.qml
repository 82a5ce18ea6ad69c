import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// The offered update at the top of the list: the filled update mark, the new version, what
// changes, the notes in two lines at most, and the button that installs it.
Item {
    id: root

    required property WindowTheme theme
    required property HomeScreenState screen

    implicitHeight: box.height + 12

    RoundedBox {
        id: box
        width: root.width
        height: column.implicitHeight + 24
        radius: root.theme.palette.radiusLarge
        fillFrom: root.theme.palette.card
        borderColor: root.theme.palette.hairline
        borderWidth: root.theme.palette.borderWidth
        shadows: root.theme.palette.cardShadows

        ColumnLayout {
            id: column
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            spacing: 8

            RowLayout {
                Layout.fillWidth: true
                spacing: 10
                UpdateGlyph {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: 28
                    implicitHeight: 28
                    color: root.theme.palette.accent
                    filled: true
                }
                ColumnLayout {
                    Layout.fillWidth: true
                    spacing: 2
                    ThemedText {
                        theme: root.theme
                        Layout.fillWidth: true
                        text: root.screen.updateHeading
                        wrapMode: Text.Wrap
                        font.pixelSize: 14
                        font.weight: Font.Bold
                        color: root.theme.palette.text
                    }
                    ThemedText {
                        theme: root.theme
                        Layout.fillWidth: true
                        text: root.screen.updateChange
                        wrapMode: Text.Wrap
                        font.pixelSize: 12
                        color: root.theme.palette.textMuted
                    }
                }
                ComposerIconButton {
                    objectName: "updateBannerClose"
                    Layout.alignment: Qt.AlignTop
                    theme: root.theme
                    name: root.screen.closeLabel
                    iconGlyph: LineIcon.Close
                    iconSize: 14
                    implicitWidth: 26
                    implicitHeight: 26
                    onClicked: root.screen.dismissUpdate()
                }
            }
            ThemedText {
                theme: root.theme
                Layout.fillWidth: true
                visible: root.screen.updateNotes !== ""
                text: root.screen.updateNotes
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                font.pixelSize: 13
                color: root.theme.palette.text
            }
            UpdateButton {
                Layout.alignment: Qt.AlignRight
                Layout.maximumWidth: column.width
                theme: root.theme
                updateState: root.screen.updateButton
            }
        }
    }
}
