import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// The floating bar at the bottom of the window: the logo, the status numbers, and the pill of
// controls.
Item {
    id: root

    required property WindowTheme theme
    required property HomeScreenState screen

    signal settingsClicked()

    implicitHeight: 52

    RoundedBox {
        anchors.fill: parent
        radius: root.theme.palette.radiusLarge
        fillFrom: root.theme.palette.card
        borderColor: root.theme.palette.hairline
        borderWidth: root.theme.palette.borderWidth
        shadows: root.theme.palette.cardShadows
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 13
        anchors.rightMargin: 8
        spacing: 10

        AnimatedLogo {
            size: 26
            palette: root.theme.palette
        }

        component StatusNumber: Text {
            required property int count
            visible: count > 0
            text: count
            font.pixelSize: 15
            font.weight: Font.Bold
        }

        Row {
            id: status
            Layout.fillWidth: true
            spacing: 8
            StatusNumber {
                count: root.screen.overdueCount
                font.family: root.theme.fontFamily
                color: root.theme.palette.danger
            }
            StatusNumber {
                count: root.screen.todayCount
                font.family: root.theme.fontFamily
                color: root.theme.palette.accent
            }
            StatusNumber {
                count: root.screen.laterCount
                font.family: root.theme.fontFamily
                color: root.theme.palette.textMuted
            }
            HoverHandler {
                id: statusHover
            }
            PillToolTip {
                theme: root.theme
                text: root.screen.statusToolTip
                visible: statusHover.hovered
            }
        }

        RoundedBox {
            implicitWidth: pill.implicitWidth + 8
            implicitHeight: 40
            radius: 20
            fillFrom: root.theme.palette.cardMuted

            Row {
                id: pill
                anchors.centerIn: parent
                spacing: 2

                ComposerIconButton {
                    theme: root.theme
                    toolTip: root.screen.trashToolTip
                    iconGlyph: LineIcon.Bin
                    color: root.screen.tab === "trash" ? root.theme.palette.accent : root.theme.palette.textMuted
                    onClicked: root.screen.toggleTrash()
                }
                ComposerIconButton {
                    theme: root.theme
                    toolTip: root.screen.settingsToolTip
                    iconGlyph: LineIcon.Sliders
                    onClicked: root.settingsClicked()
                }
            }
        }
    }
}
