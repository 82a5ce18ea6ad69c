import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tickvale.Ui

// "Custom time" for a card: a time typed in words, or a date and a time picked, with the new
// due time previewed; Save only when it lies ahead.
ThemedDialog {
    id: root

    required property RescheduleDialogState dialog

    title: dialog.title
    // 400 wide, or what a narrow window leaves.
    width: Math.min(400, root.windowWidth - 72) + leftPadding + rightPadding
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onOpened: field.forceActiveFocus()
    onClosed: root.dialog.cancel()

    // Built when the dialog is asked for: it opens at once.
    Component.onCompleted: {
        if (root.dialog.shown)
            root.open();
    }

    Connections {
        target: root.dialog
        function onShownChanged(): void {
            if (root.dialog.shown)
                root.open();
            else
                root.close();
        }
    }

    ColumnLayout {
        width: parent.width
        spacing: 12

        ThemedTextField {
            id: field
            objectName: "rescheduleField"
            Accessible.name: root.title
            Layout.fillWidth: true
            theme: root.theme
            text: root.dialog.text
            placeholderText: root.dialog.hint
            onTextEdited: root.dialog.text = text
            Keys.onReturnPressed: root.dialog.save()
            Keys.onEnterPressed: root.dialog.save()
        }
        RowLayout {
            spacing: 8
            PickerButton {
                objectName: "rescheduleDate"
                theme: root.theme
                iconGlyph: LineIcon.Calendar
                text: root.dialog.dateLabel
                onClicked: {
                    datePicker.showBaseMonth();
                    datePicker.open();
                }
            }
            PickerButton {
                objectName: "rescheduleTime"
                theme: root.theme
                iconGlyph: LineIcon.Clock
                text: root.dialog.timeLabel
                onClicked: {
                    timePicker.showTime(root.dialog.baseHour, root.dialog.baseMinute);
                    timePicker.open();
                }
            }
        }
        Text {
            objectName: "reschedulePreview"
            Layout.fillWidth: true
            text: root.dialog.preview
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            font.family: root.theme.fontFamily
            font.pixelSize: 15
            font.weight: Font.DemiBold
            color: root.dialog.ahead ? root.theme.palette.accent : root.theme.palette.danger
        }
        RowLayout {
            Layout.topMargin: 4
            Layout.alignment: Qt.AlignRight
            spacing: root.windowWidth >= 380 ? 16 : 4
            OutlinedButton {
                theme: root.theme
                bordered: false
                text: root.dialog.cancelLabel
                onClicked: root.close()
            }
            StadiumButton {
                objectName: "rescheduleSave"
                theme: root.theme
                text: root.dialog.saveLabel
                enabled: root.dialog.ahead
                onClicked: root.dialog.save()
            }
        }
    }

    DatePickerPopup {
        id: datePicker
        anchors.centerIn: parent
        theme: root.theme
        dialog: root.dialog
        onPicked: (year, month, day) => root.dialog.pickDate(year, month, day)
    }
    TimePickerPopup {
        id: timePicker
        anchors.centerIn: parent
        theme: root.theme
        okLabel: root.dialog.pickTimeLabel
        onPicked: (hour, minute) => root.dialog.pickTime(hour, minute)
    }
}
