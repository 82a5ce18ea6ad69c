import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// Reminders out to a calendar file and in from one, through the desktop's file chooser; the
// outcome shows as a toast.
SettingsSection {
    id: root

    required property SettingsDialogState dialog
    readonly property var texts: dialog.texts

    title: texts.calendarSection

    SettingsCaption {
        theme: root.theme
        text: root.texts.calendarHint
    }
    RowLayout {
        Layout.fillWidth: true
        spacing: 8
        OutlinedButton {
            objectName: "exportCalendar"
            theme: root.theme
            iconGlyph: LineIcon.Calendar
            text: root.texts.exportCalendar
            onClicked: root.dialog.exportCalendar()
        }
        OutlinedButton {
            objectName: "importCalendar"
            theme: root.theme
            iconGlyph: LineIcon.Calendar
            text: root.texts.importCalendar
            onClicked: root.dialog.importCalendar()
        }
        Item {
            Layout.fillWidth: true
        }
    }
}
