import QtQuick
import Tickvale.Ui

// The window's content: the application shell around the home screen. Its palette reaches every
// control below it, so the toolkit's own parts match the theme too. A plain item rather than a
// toolkit page: the first frame shows none of the toolkit's controls, and need not load them.
Item {
    id: root

    required property AppShellState shell
    required property WindowTheme theme
    required property HomeScreenState home

    palette.window: theme.palette.background
    palette.windowText: theme.palette.text
    palette.base: theme.palette.cardMuted
    palette.alternateBase: theme.palette.card
    palette.text: theme.palette.text
    palette.button: theme.palette.card
    palette.buttonText: theme.palette.text
    palette.highlight: theme.controls.selection
    palette.highlightedText: theme.palette.text
    palette.placeholderText: theme.palette.textMuted
    palette.toolTipBase: theme.controls.tooltipBackground
    palette.toolTipText: theme.controls.tooltipText
    palette.mid: theme.palette.hairline
    palette.dark: theme.palette.textMuted
    palette.light: theme.palette.card
    palette.link: theme.palette.accent

    HomeScreen {
        anchors.fill: parent
        shell: root.shell
        home: root.home
        theme: root.theme
    }
}
