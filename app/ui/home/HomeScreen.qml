import QtQuick
import QtQuick.Controls.Basic
import Qt.labs.qmlmodels
import Tickvale.Ui

// The whole content of the main window: the title strip over the list of the current tab, with
// the tab switcher and the bottom toolbar floating over its lower part, on the palette's
// background with its gradient painted on top.
Item {
    id: screen

    required property AppShellState shell
    required property HomeScreenState home
    required property WindowTheme theme

    readonly property real sideMargin: width >= 600 ? 20 : 12
    readonly property real columnWidth: Math.min(width, 650) - 2 * sideMargin

    Rectangle {
        anchors.fill: parent
        color: screen.theme.palette.background
    }
    RoundedBox {
        anchors.fill: parent
        fillFrom: screen.theme.palette.backgroundGradient.from
        fillTo: screen.theme.palette.backgroundGradient.to
        diagonal: screen.theme.palette.backgroundGradient.diagonal
    }

    TitleStrip {
        id: titleStrip
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: screen.shell.title
        theme: screen.theme
    }

    ReminderList {
        id: list
        anchors { top: titleStrip.bottom; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: screen.columnWidth
        topMargin: 8
        bottomMargin: 60 + 124
        model: screen.home.list
        theme: screen.theme
        home: screen.home

        delegate: DelegateChooser {
            role: "kind"

            DelegateChoice {
                roleValue: "heading"
                GroupHeading {
                    readonly property ReminderList list: ListView.view as ReminderList
                    width: list.width
                    theme: list.theme
                }
            }
            DelegateChoice {
                roleValue: "card"
                ReminderCard {
                    readonly property ReminderList list: ListView.view as ReminderList
                    width: list.width
                    theme: list.theme
                    screen: list.home
                }
            }
            DelegateChoice {
                roleValue: "empty"
                EmptyBlock {
                    readonly property ReminderList list: ListView.view as ReminderList
                    required property string text
                    width: list.width
                    message: text
                    theme: list.theme
                    prompts: list.home.tab === "active" ? list.home.samplePrompts : []
                    onPromptChosen: prompt => list.home.insertSamplePrompt(prompt)
                }
            }
            DelegateChoice {
                roleValue: "clearTrash"
                Item {
                    id: clearRow
                    readonly property ReminderList list: ListView.view as ReminderList
                    required property string text
                    width: list.width
                    implicitHeight: clearButton.implicitHeight + 8
                    OutlinedButton {
                        id: clearButton
                        anchors.right: parent.right
                        theme: clearRow.list.theme
                        bordered: false
                        text: clearRow.text
                        textColor: clearRow.list.theme.palette.danger
                        onClicked: clearRow.list.home.actions.clearTrash()
                    }
                }
            }
        }
    }

    TabSwitcher {
        // Room for the collapsed composer between the switcher and the toolbar.
        anchors { horizontalCenter: parent.horizontalCenter; bottom: toolbar.top; bottomMargin: 72 }
        width: screen.columnWidth
        screen: screen.home
        theme: screen.theme
    }

    BottomToolbar {
        id: toolbar
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
        width: screen.columnWidth
        theme: screen.theme
        screen: screen.home
        onSettingsClicked: screen.home.openSettings()
    }

    Shortcut {
        sequences: ["Ctrl+N"]
        onActivated: screen.home.openDraft()
    }
    Shortcut {
        sequences: ["Ctrl+F"]
        onActivated: screen.home.toggleSearch()
    }
    Shortcut {
        sequences: ["Ctrl+,"]
        onActivated: screen.home.openSettings()
    }

    ToastView {
        anchors { top: parent.top; topMargin: 30; horizontalCenter: parent.horizontalCenter }
        width: Math.min(420, parent.width - 48)
        toast: screen.home.toast
        theme: screen.theme
    }
}
