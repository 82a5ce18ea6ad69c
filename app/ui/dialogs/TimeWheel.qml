import QtQuick
import QtQuick.Controls.Basic
import Tickvale.Ui

// One wheel of the time picker: the toolkit's tumbler over the numbers from 00, the current one in
// the accent colour, the others fading towards the edges.
Tumbler {
    id: root

    required property WindowTheme theme
    implicitWidth: 64
    implicitHeight: 150
    visibleItemCount: 5
    wrap: true
    font.family: theme.fontFamily
    font.pixelSize: 18
    delegate: Component {
        Text {
            required property int modelData
            required property int index
            readonly property TimeWheel owner: Tumbler.tumbler as TimeWheel
            text: modelData < 10 ? "0" + modelData : modelData
            font.pixelSize: 18
            font.family: owner ? owner.theme.fontFamily : ""
            color: !owner ? "transparent" : index === owner.currentIndex ? owner.theme.palette.accent : owner.theme.palette.textMuted
            horizontalAlignment: Text.AlignHCenter
            verticalAlignment: Text.AlignVCenter
            opacity: owner ? 1.0 - Math.abs(Tumbler.displacement) / (owner.visibleItemCount / 2) : 1
        }
    }
}
