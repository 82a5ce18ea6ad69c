import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tickvale.Ui

// Every themed control and effect of the window side by side, in the palette on screen: what
// the screenshot tool renders for review and what the window's tests load.
Page {
    id: root

    required property WindowTheme theme

    font.family: theme.fontFamily
    background: Rectangle {
        color: root.theme.palette.background
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 14

        RowLayout {
            spacing: 8
            StadiumButton { theme: root.theme; text: "Save" }
            StadiumButton { theme: root.theme; text: "Create"; gradient: true }
            StadiumButton { theme: root.theme; text: "Off"; enabled: false }
        }
        RowLayout {
            spacing: 8
            OutlinedButton { theme: root.theme; text: "Cancel" }
            OutlinedButton { theme: root.theme; text: "Later"; bordered: false }
            ComposerIconButton {
                theme: root.theme
                iconGlyph: LineIcon.Search
                name: "Icon"
            }
        }
        RowLayout {
            spacing: 12
            ThemedSwitch { theme: root.theme; text: "On"; checked: true }
            ThemedSwitch { theme: root.theme; text: "Off" }
        }
        ThemedProgressBar { theme: root.theme; value: 0.4; Layout.fillWidth: true }
        ThemedProgressBar { theme: root.theme; indeterminate: true; Layout.fillWidth: true }
        ThemedTextField {
            id: field
            theme: root.theme
            Layout.fillWidth: true
            text: "купить хлеб завтра в 7"
            Component.onCompleted: {
                field.forceActiveFocus();
                field.select(7, 11);
            }
        }
        Flow {
            Layout.fillWidth: true
            spacing: 6
            Repeater {
                model: ["✨", "📖", "⌨️", "🖥", "☀️", "🌙", "💡", "📝", "🕰", "⚡", "⏱", "🔔", "🤖"]
                Emoji {
                    required property string modelData
                    text: modelData
                    size: 18
                }
            }
        }
        RowLayout {
            spacing: 14
            CompletionCircle { name: "Mark done"; palette: root.theme.palette }
            CompletionCircle { name: "Mark done"; palette: root.theme.palette; overdue: true }
            CompletionCircle { name: "Restore"; palette: root.theme.palette; completed: true }
            CompletionCircle { name: "Restore"; palette: root.theme.palette; inTrash: true }
            AnimatedLogo { palette: root.theme.palette }
        }
        RowLayout {
            spacing: 14
            Layout.fillWidth: true
            GlowPulse {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 52
                radius: root.theme.palette.radiusLarge
                color: root.theme.palette.success
                hold: true
                RoundedBox {
                    anchors.fill: parent
                    radius: root.theme.palette.radiusLarge
                    fillFrom: root.theme.palette.card
                    borderColor: root.theme.palette.hairline
                    borderWidth: root.theme.palette.borderWidth
                }
            }
            RoundedBox {
                Layout.fillWidth: true
                Layout.preferredWidth: 1
                implicitHeight: 52
                radius: root.theme.palette.radiusLarge
                fillFrom: root.theme.palette.card
                borderColor: root.theme.palette.hairline
                borderWidth: root.theme.palette.borderWidth
                shadows: root.theme.palette.raisedShadows
            }
        }
        Item {
            Layout.fillHeight: true
        }
    }

    PillToolTip {
        theme: root.theme
        text: "Visual theme & font"
        x: 16
        y: root.height - 200
        visible: true
        delay: 0
    }

    ThemedMenu {
        id: menu
        theme: root.theme
        x: 16
        y: root.height - 160
        ThemedMenuItem { theme: root.theme; text: "Auto"; leadingItem: Emoji { text: "🖥" } }
        ThemedMenuItem { theme: root.theme; text: "Light"; checked: true; leadingItem: Emoji { text: "☀️" } }
        ThemedMenuItem { theme: root.theme; text: "Dark"; leadingItem: Emoji { text: "🌙" } }
    }
    // Opened once the page is in its window.
    Timer {
        running: true
        interval: 0
        onTriggered: menu.open()
    }
}
