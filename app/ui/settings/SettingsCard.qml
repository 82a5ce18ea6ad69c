import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// A card of settings rows on the card colour.
RoundedBox {
    required property WindowTheme theme
    default property alias content: inner.data

    Layout.fillWidth: true
    implicitHeight: inner.implicitHeight + 24
    radius: theme.palette.radiusLarge
    fillFrom: theme.palette.card
    borderColor: theme.palette.hairline
    borderWidth: theme.palette.borderWidth

    ColumnLayout {
        id: inner
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
        spacing: 10
    }
}
