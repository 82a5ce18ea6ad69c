import QtQuick
import Tickvale.Ui

// The whole content of the main window: the title strip over the list, and the bottom toolbar
// floating over it, on the palette's background with its gradient painted on top.
Item {
    id: screen

    required property AppShellState shell
    required property WindowTheme theme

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

    BottomToolbar {
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
        width: Math.min(parent.width, 650) - 2 * (parent.width >= 600 ? 20 : 12)
        theme: screen.theme
    }
}
