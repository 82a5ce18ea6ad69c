import QtQuick

// Stands in for the home screen: the window's title strip over an empty page.
Rectangle {
    id: page
    color: "#f6f4ef"

    Rectangle {
        id: titleStrip
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: 28
        color: "#ebe7df"

        Text {
            anchors.centerIn: parent
            text: "Tickvale"
            font.pixelSize: 13
            font.weight: Font.DemiBold
            color: "#2b2a27"
        }
    }
}
