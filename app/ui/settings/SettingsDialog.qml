import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tickvale.Ui

// The settings: every choice applies at once, so the window behind follows while it is open.
ThemedDialog {
    id: root

    required property SettingsDialogState dialog

    readonly property var texts: dialog.texts
    readonly property real sideMargin: windowWidth < 600 ? 14 : 22

    width: Math.min(580, windowWidth - 16)
    height: Math.min(740, windowHeight - 16)
    padding: 0
    header: null
    closePolicy: Popup.CloseOnEscape

    onClosed: root.dialog.close()

    // Built when the dialog is asked for: it opens at once.
    Component.onCompleted: {
        if (root.dialog.shown)
            root.open();
    }

    // The control that Tab reaches scrolls into view, with a little room around it.
    Connections {
        target: scroller.Window.window
        function onActiveFocusItemChanged(): void {
            const item = scroller.Window.activeFocusItem;
            const flick = scroller.contentItem as Flickable;
            if (!flick || !ItemTree.holds(flick.contentItem, item))
                return;
            const top = flick.contentItem.mapFromItem(item, 0, 0).y - 12;
            const bottom = top + item.height + 24;
            if (top < flick.contentY)
                flick.contentY = top;
            else if (bottom > flick.contentY + flick.height)
                flick.contentY = Math.min(bottom - flick.height, flick.contentHeight - flick.height);
        }
    }

    Connections {
        target: root.dialog
        function onShownChanged(): void {
            if (root.dialog.shown)
                root.open();
            else
                root.close();
        }
        function onRaiseRequested(): void {
            root.forceActiveFocus();
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: root.sideMargin
            Layout.bottomMargin: 8
            spacing: 10
            LineIcon {
                implicitWidth: 22
                implicitHeight: 22
                glyph: LineIcon.Sliders
                color: root.theme.palette.accent
            }
            ThemedText {
                Layout.fillWidth: true
                theme: root.theme
                text: root.texts.title
                font.pixelSize: 18
                font.weight: Font.DemiBold
            }
            ComposerIconButton {
                theme: root.theme
                iconGlyph: LineIcon.Close
                name: root.texts.close
                onClicked: root.close()
            }
        }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                width: scroller.availableWidth - 2 * root.sideMargin
                x: root.sideMargin
                spacing: 22

                LanguageSection {
                    Layout.fillWidth: true
                    theme: root.theme
                    dialog: root.dialog
                }
                AppearanceSection {
                    Layout.fillWidth: true
                    theme: root.theme
                    dialog: root.dialog
                }
                SyncSection {
                    Layout.fillWidth: true
                    theme: root.theme
                    dialog: root.dialog
                    windowWidth: root.windowWidth
                }
                CalendarSection {
                    objectName: "calendarSection"
                    Layout.fillWidth: true
                    theme: root.theme
                    dialog: root.dialog
                }
                ScheduleSection {
                    Layout.fillWidth: true
                    theme: root.theme
                    dialog: root.dialog
                    windowWidth: root.windowWidth
                }
                UpdateSection {
                    Layout.fillWidth: true
                    theme: root.theme
                    dialog: root.dialog
                }

                RoundedBox {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    implicitHeight: tip.implicitHeight + 20
                    radius: root.theme.palette.radiusSmall
                    fillFrom: root.theme.palette.cardMuted
                    SettingsCaption {
                        id: tip
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                        theme: root.theme
                        text: "💡 " + root.texts.tip
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: root.sideMargin
            Layout.topMargin: 10
            OutlinedButton {
                objectName: "quitButton"
                theme: root.theme
                bordered: false
                textColor: root.theme.palette.danger
                text: root.texts.quit
                onClicked: root.dialog.quit()
            }
            Item {
                Layout.fillWidth: true
            }
            StadiumButton {
                theme: root.theme
                text: root.texts.close
                onClicked: root.close()
            }
        }
    }
}
