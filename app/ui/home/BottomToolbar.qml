import QtQuick
import Tickvale.Ui

// The floating bar at the bottom of the window, on a card with its shadow, led by the logo.
Item {
    id: root

    required property WindowTheme theme

    implicitHeight: 52

    RoundedBox {
        anchors.fill: parent
        radius: root.theme.palette.radiusLarge
        fillFrom: root.theme.palette.card
        borderColor: root.theme.palette.hairline
        borderWidth: root.theme.palette.borderWidth
        shadows: root.theme.palette.cardShadows
    }

    AnimatedLogo {
        anchors { left: parent.left; leftMargin: 13; verticalCenter: parent.verticalCenter }
        size: 26
        palette: root.theme.palette
    }
}
