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

    component StyleMenuItem: ThemedMenuItem {
        id: styleItem
        required property var entry
        required property HomeScreenState screen
        objectName: "styleEntry-" + entry.value
        text: entry.label
        emoji: entry.emoji
        checked: entry.current
        labelFamily: entry.fontFamily !== "" ? entry.fontFamily : theme.fontFamily
        leadingItem: StyleSwatch {
            theme: styleItem.theme
            from: styleItem.entry.swatchFrom
            to: styleItem.entry.swatchTo
            current: styleItem.entry.current
        }
        onTriggered: screen.choose("style", entry.value)
    }
    component BrightnessMenuItem: ThemedMenuItem {
        id: brightnessItem
        required property var entry
        required property HomeScreenState screen
        property int glyph
        text: entry.label
        emoji: entry.emoji
        checked: entry.current
        leadingItem: LineIcon {
            implicitWidth: 18
            implicitHeight: 18
            glyph: brightnessItem.glyph
            color: brightnessItem.entry.current ? brightnessItem.theme.palette.accent : brightnessItem.theme.palette.textMuted
        }
        onTriggered: screen.choose("brightness", entry.value)
    }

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

        Item {
            Layout.fillWidth: true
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
                    NumberAnimation { target: status; property: "scale"; to: 0; duration: 100; easing: Motion.easeInCubic }
                    ScriptAction { script: status.showCounts() }
                    NumberAnimation { target: status; property: "scale"; to: 1; duration: 100; easing: Motion.easeOutBack }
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
            implicitWidth: pill.implicitWidth + 8
            implicitHeight: 40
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
                    toolTip: root.screen.styleMenuToolTip
                    iconGlyph: LineIcon.Palette
                    onClicked: styleMenu.toggle()

                    LazyMenu {
                        id: styleMenu
                        // qmllint disable unqualified
                        sourceComponent: ThemedMenu {
                            id: styles
                            theme: root.theme
                            width: 270
                            y: -height - 6
                            readonly property var entries: root.screen.menuEntries("style", root.theme.dark)
                            StyleMenuItem { theme: root.theme; entry: styles.entries[0]; screen: root.screen }
                            StyleMenuItem { theme: root.theme; entry: styles.entries[1]; screen: root.screen }
                            StyleMenuItem { theme: root.theme; entry: styles.entries[2]; screen: root.screen }
                        }
                        // qmllint enable unqualified
                    }
                }
                ComposerIconButton {
                    theme: root.theme
                    toolTip: root.screen.brightnessMenuToolTip
                    iconGlyph: root.screen.brightnessGlyph
                    onClicked: brightnessMenu.toggle()

                    LazyMenu {
                        id: brightnessMenu
                        // qmllint disable unqualified
                        sourceComponent: ThemedMenu {
                            id: modes
                            theme: root.theme
                            width: 200
                            y: -height - 6
                            readonly property var entries: root.screen.menuEntries("brightness", root.theme.dark)
                            BrightnessMenuItem { theme: root.theme; entry: modes.entries[0]; screen: root.screen; glyph: LineIcon.AutoBrightness }
                            BrightnessMenuItem { theme: root.theme; entry: modes.entries[1]; screen: root.screen; glyph: LineIcon.Sun }
                            BrightnessMenuItem { theme: root.theme; entry: modes.entries[2]; screen: root.screen; glyph: LineIcon.Moon }
                        }
                        // qmllint enable unqualified
                    }
                }

                ComposerIconButton {
                    id: syncButton
                    objectName: "syncButton"
                    theme: root.theme
                    toolTip: root.screen.syncToolTip
                    iconGlyph: root.screen.syncGlyph
                    color: root.theme.palette[root.screen.syncTone]
                    onClicked: root.screen.syncTapped()
                    RotationAnimator on rotation {
                        from: 0
                        to: 360
                        duration: 1100
                        loops: Animation.Infinite
                        running: root.screen.syncSpinning
                        onStopped: syncButton.rotation = 0
                    }
                }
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
