import QtQuick
import QtQuick.Controls
import QtQuick.Layouts

// Shown instead of the home screen when Tickvale cannot open its data; the texts come from C++.
Rectangle {
    id: page
    required property string heading
    required property string detail
    required property string quitText

    color: "#f6f4ef"

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 24
        spacing: 12

        Item { Layout.fillHeight: true }

        Label {
            Layout.fillWidth: true
            text: page.heading
            wrapMode: Text.Wrap
            font.pixelSize: 18
            font.weight: Font.DemiBold
            color: "#2b2a27"
        }

        Label {
            Layout.fillWidth: true
            text: page.detail
            wrapMode: Text.Wrap
            textFormat: Text.PlainText
            color: "#5d5a53"
        }

        Button {
            Layout.alignment: Qt.AlignRight
            text: page.quitText
            onClicked: Qt.quit()
        }

        Item { Layout.fillHeight: true }
    }
}
