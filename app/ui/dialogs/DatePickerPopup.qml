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
                name: root.dialog.previousMonthLabel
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
                name: root.dialog.nextMonthLabel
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
            // A day is read from the model's year, month and day: its date is midnight UTC, which
            // local getters put on the day before west of Greenwich.
            // The days are this file's own; the linter cannot follow ids into them. (A bound
            // component would let it, but this Qt's month grid then warns for every day it builds.)
            // qmllint disable unqualified
            delegate: Rectangle {
                id: cell
                required property int year
                required property int month
                required property int day
                required property bool today
                readonly property bool pickable: month === grid.month && root.dialog.pickable(year, month + 1, day)
                readonly property bool isBase: month === grid.month && year === root.dialog.baseYear
                                               && month + 1 === root.dialog.baseMonth && day === root.dialog.baseDay
                objectName: "day-" + year + "-" + (month + 1) + "-" + day
                implicitWidth: 36
                implicitHeight: 32
                radius: height / 2
                color: isBase ? root.theme.palette.accent
                       : pickable && dayHover.hovered ? root.theme.palette.cardMuted : "transparent"
                border.width: today && !isBase ? 1 : 0
                border.color: root.theme.palette.accent
                Text {
                    anchors.centerIn: parent
                    text: cell.day
                    font: grid.font
                    color: cell.isBase ? root.theme.controls.onPrimary
                           : cell.pickable ? root.theme.palette.text : root.theme.palette.textMuted
                    opacity: cell.pickable ? 1 : 0.4
                }
                HoverHandler {
                    id: dayHover
                    cursorShape: cell.pickable ? Qt.PointingHandCursor : Qt.ArrowCursor
                }
                MouseArea {
                    anchors.fill: parent
                    enabled: cell.pickable
                    onClicked: {
                        root.picked(cell.year, cell.month + 1, cell.day);
                        root.close();
                    }
                }
            }
            // qmllint enable unqualified
        }
    }
}
