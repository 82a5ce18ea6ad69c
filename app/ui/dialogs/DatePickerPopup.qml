import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tickvale.Ui

// The toolkit's month grid in a popup: one month at a time, the days outside the offered range
// disabled; a click on a day picks it.
Popup {
    id: root

    required property WindowTheme theme
    required property RescheduleDialogState dialog
    property int year: 2026
    property int month: 0

    signal picked(int year, int month, int day)

    function showBaseMonth(): void {
        root.year = root.dialog.baseYear;
        root.month = root.dialog.baseMonth - 1;
    }
    function step(months: int): void {
        const shown = new Date(root.year, root.month + months, 1);
        root.year = shown.getFullYear();
        root.month = shown.getMonth();
    }
    function offered(day: date): bool {
        return root.dialog.pickable(day.getFullYear(), day.getMonth() + 1, day.getDate());
    }

    modal: true
    focus: true
    padding: 12
    // The toolkit's calendar names months and weekdays in the interface language. The linter of
    // this Qt has no type for a locale.
    // qmllint disable type
    locale: Qt.locale(root.dialog.languageCode)
    // qmllint enable type
    background: RoundedBox {
        radius: root.theme.controls.dialogRadius
        fillFrom: root.theme.controls.dialogBackground
        borderColor: root.theme.controls.borderColor
        borderWidth: root.theme.controls.borderWidth
        shadows: root.theme.palette.raisedShadows
    }

    ColumnLayout {
        spacing: 6
        RowLayout {
            Layout.fillWidth: true
            ComposerIconButton {
                theme: root.theme
                iconGlyph: LineIcon.ChevronLeft
                onClicked: root.step(-1)
            }
            Text {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignHCenter
                text: grid.title
                font.family: root.theme.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: root.theme.palette.text
            }
            ComposerIconButton {
                theme: root.theme
                iconGlyph: LineIcon.ChevronRight
                onClicked: root.step(1)
            }
        }
        DayOfWeekRow {
            Layout.fillWidth: true
            font.family: root.theme.fontFamily
            font.pixelSize: 12
            palette.text: root.theme.palette.textMuted
            palette.windowText: root.theme.palette.textMuted
        }
        MonthGrid {
            id: grid
            objectName: "rescheduleMonth"
            Layout.fillWidth: true
            implicitWidth: 7 * 38
            year: root.year
            month: root.month
            font.family: root.theme.fontFamily
            font.pixelSize: 13
            // The days are this file's own; the linter cannot follow ids into them.
            // qmllint disable unqualified
            delegate: Rectangle {
                required property var model
                readonly property bool pickable: model.month === grid.month && root.offered(model.date)
                implicitWidth: 36
                implicitHeight: 32
                radius: height / 2
                color: pickable && dayHover.hovered ? root.theme.palette.cardMuted : "transparent"
                border.width: model.today ? 1 : 0
                border.color: root.theme.palette.accent
                Text {
                    anchors.centerIn: parent
                    text: parent.model.day
                    font: grid.font
                    color: parent.pickable ? root.theme.palette.text : root.theme.palette.textMuted
                    opacity: parent.pickable ? 1 : 0.4
                }
                HoverHandler {
                    id: dayHover
                }
            }
            // qmllint enable unqualified
            onClicked: day => {
                if (root.offered(day)) {
                    root.picked(day.getFullYear(), day.getMonth() + 1, day.getDate());
                    root.close();
                }
            }
        }
    }
}
