import QtQuick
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

    // The logo at the left, the pill of controls at the right, the status numbers between them.
    Item {
        anchors.fill: parent
        anchors.leftMargin: 13
        anchors.rightMargin: 8

        AnimatedLogo {
            id: logo
            anchors.verticalCenter: parent.verticalCenter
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

        Item {
            anchors { left: logo.right; right: controls.left; leftMargin: 10; rightMargin: 10 }
            anchors.verticalCenter: parent.verticalCenter
            implicitHeight: status.implicitHeight

            // The numbers on screen: they follow the counts through a shrink and a grow.
            Row {
                id: status
                property int overdue: 0
                property int today: 0
                property int later: 0
                readonly property string counts: root.screen.overdueCount + "/" + root.screen.todayCount + "/" + root.screen.laterCount

                function showCounts(): void {
                    overdue = root.screen.overdueCount;
                    today = root.screen.todayCount;
                    later = root.screen.laterCount;
                }

                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                onCountsChanged: swap.restart()
                Component.onCompleted: showCounts()

                SequentialAnimation {
                    id: swap
                    NumberAnimation { target: status; property: "scale"; to: 0; duration: 100 * Motion.durationFactor; easing: Motion.easeInCubic }
                    ScriptAction { script: status.showCounts() }
                    NumberAnimation { target: status; property: "scale"; to: 1; duration: 100 * Motion.durationFactor; easing: Motion.easeOutBack }
                }

                StatusNumber {
                    count: status.overdue
                    font.family: root.theme.fontFamily
                    color: root.theme.palette.danger
                }
                StatusNumber {
                    count: status.today
                    font.family: root.theme.fontFamily
                    color: root.theme.palette.accent
                }
                StatusNumber {
                    count: status.later
                    font.family: root.theme.fontFamily
                    color: root.theme.palette.textMuted
                }
            }
            Accessible.role: Accessible.StatusBar
            Accessible.name: root.screen.statusToolTip
            Accessible.description: root.screen.statusToolTip
            HoverHandler {
                id: statusHover
            }
            HoverToolTip {
                theme: root.theme
                text: root.screen.statusToolTip
                shown: statusHover.hovered
            }
        }

        RoundedBox {
            id: controls
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            width: pill.implicitWidth + 8
            height: 40
            radius: 20
            fillFrom: root.theme.palette.cardMuted

            Row {
                id: pill
                anchors.centerIn: parent
                spacing: 2

                ComposerIconButton {
                    id: styleButton
                    objectName: "styleMenuButton"
                    theme: root.theme
                    name: root.screen.styleMenuToolTip
                    iconGlyph: LineIcon.Palette
                    onClicked: styleMenu.toggle()
                    Keys.onDownPressed: styleMenu.toggle()

                    LazyMenu {
                        id: styleMenu
                        menu: Qt.resolvedUrl("StyleMenu.qml")
                        properties: ({ theme: root.theme, menus: root.screen.menus })
                    }
                }
                ComposerIconButton {
                    objectName: "brightnessMenuButton"
                    theme: root.theme
                    name: root.screen.brightnessMenuToolTip
                    iconGlyph: root.screen.brightnessGlyph
                    onClicked: brightnessMenu.toggle()
                    Keys.onDownPressed: brightnessMenu.toggle()

                    LazyMenu {
                        id: brightnessMenu
                        menu: Qt.resolvedUrl("BrightnessMenu.qml")
                        properties: ({ theme: root.theme, menus: root.screen.menus })
                    }
                }

                ComposerIconButton {
                    id: syncButton
                    objectName: "syncButton"
                    theme: root.theme
                    name: root.screen.syncToolTip
                    iconGlyph: root.screen.syncGlyph
                    color: root.theme.palette[root.screen.syncTone]
                    onClicked: root.screen.syncTapped()
                    RotationAnimator on rotation {
                        from: 0
                        to: 360
                        // A loop cannot jump to its end: with motion off it stands still.
                        duration: 1100
                        loops: Animation.Infinite
                        running: root.screen.syncSpinning && Motion.durationFactor > 0
                        onStopped: syncButton.rotation = 0
                    }
                }
                ComposerIconButton {
                    theme: root.theme
                    name: root.screen.trashToolTip
                    iconGlyph: root.screen.trashGlyph
                    color: root.screen.tab === "trash" ? root.theme.palette.accent : root.theme.palette.textMuted
                    onClicked: root.screen.toggleTrash()
                }
                ComposerIconButton {
                    theme: root.theme
                    name: root.screen.settingsToolTip
                    iconGlyph: LineIcon.Sliders
                    onClicked: root.settingsClicked()
                }
            }
        }
    }
}
