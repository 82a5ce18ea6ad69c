import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// The confirmation at the top of the list after a creation: the heading, the new reminder's
// title beside an accent bar, and its due time. It pops in anew for every creation.
Item {
    id: root

    required property WindowTheme theme
    required property CreationFeedback creation
    // The close button's name, in the interface language.
    required property string closeLabel

    Accessible.role: Accessible.AlertMessage
    Accessible.name: root.creation.bannerAnnouncement
    // 12 above the next item.
    implicitHeight: childrenRect.height + 12

    PopIn {
        id: pop
        width: root.width

        RoundedBox {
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
                    spacing: 8
                    LineIcon {
                        implicitWidth: 20
                        implicitHeight: 20
                        glyph: LineIcon.CheckCircle
                        color: root.theme.palette.success
                    }
                    ThemedText {
                        theme: root.theme
                        Layout.fillWidth: true
                        text: root.creation.bannerHeading
                        font.pixelSize: 14
                        font.weight: Font.Bold
                        color: root.theme.palette.text
                        elide: Text.ElideRight
                    }
                    ComposerIconButton {
                        theme: root.theme
                        name: root.closeLabel
                        iconGlyph: LineIcon.Close
                        iconSize: 14
                        implicitWidth: 26
                        implicitHeight: 26
                        onClicked: root.creation.closeBanner()
                    }
                }
                RowLayout {
                    Layout.fillWidth: true
                    spacing: 9
                    Rectangle {
                        Layout.fillHeight: true
                        implicitWidth: 3
                        radius: 1.5
                        color: root.theme.palette.accent
                    }
                    ThemedText {
                        theme: root.theme
                        Layout.fillWidth: true
                        text: root.creation.bannerTitle
                        wrapMode: Text.Wrap
                        maximumLineCount: 3
                        elide: Text.ElideRight
                        font.pixelSize: 14
                        color: root.theme.palette.text
                    }
                }
                RowLayout {
                    spacing: 6
                    LineIcon {
                        implicitWidth: 16
                        implicitHeight: 16
                        glyph: LineIcon.Calendar
                        color: root.theme.palette.accent
                    }
                    ThemedText {
                        theme: root.theme
                        text: root.creation.bannerDue
                        font.pixelSize: 13
                        font.weight: Font.DemiBold
                        color: root.theme.palette.accent
                    }
                }
            }
        }
    }

    Connections {
        target: root.creation
        // A second creation while the banner is shown pops it again.
        function onCreatedCountChanged() { pop.play(); }
    }
}
