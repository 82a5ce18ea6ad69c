import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tickvale.Ui

// Two of the toolkit's tumblers, hours and minutes, in a popup; OK picks the time shown.
Popup {
    id: root

    required property WindowTheme theme
    required property string okLabel

    signal picked(int hour, int minute)

    function showTime(hour: int, minute: int): void {
        hours.currentIndex = hour;
        minutes.currentIndex = minute;
    }

    modal: true
    focus: true
    padding: 14
    background: RoundedBox {
        radius: root.theme.controls.dialogRadius
        fillFrom: root.theme.controls.dialogBackground
        borderColor: root.theme.controls.borderColor
        borderWidth: root.theme.controls.borderWidth
        shadows: root.theme.palette.raisedShadows
    }

    ColumnLayout {
        spacing: 10
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            spacing: 4
            TimeWheel {
                id: hours
                theme: root.theme
                model: 24
            }
            Text {
                text: ":"
                font.family: root.theme.fontFamily
                font.pixelSize: 18
                color: root.theme.palette.text
            }
            TimeWheel {
                id: minutes
                theme: root.theme
                model: 60
            }
        }
        StadiumButton {
            Layout.fillWidth: true
            theme: root.theme
            text: root.okLabel
            onClicked: {
                root.picked(hours.currentIndex, minutes.currentIndex);
                root.close();
            }
        }
    }
}
