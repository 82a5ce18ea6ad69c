import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tickvale.Ui

// A bordered button with a small icon before its label, opening a picker.
Button {
    id: root

    required property WindowTheme theme
    property int iconGlyph: LineIcon.Calendar

    font.family: theme.fontFamily
    font.pixelSize: 14
    leftPadding: 12
    rightPadding: 14
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: true
    // The keyboard reaches it; a click leaves the focus where it was.
    focusPolicy: Qt.TabFocus
    // The label is drawn by the content item; a screen reader reads the text.
    Accessible.name: root.text
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    contentItem: RowLayout {
        spacing: 8
        LineIcon {
            implicitWidth: 16
            implicitHeight: 16
            glyph: root.iconGlyph
            color: root.theme.palette.accent
        }
        Text {
            text: root.text
            font: root.font
            color: root.theme.palette.text
            textFormat: Text.PlainText
        }
    }
    background: Rectangle {
        radius: root.theme.palette.radiusSmall
        color: root.down || root.hovered ? root.theme.palette.cardMuted : "transparent"
        border.width: root.theme.controls.borderWidth
        border.color: root.theme.controls.borderColor
        FocusRing {
            target: root
            accent: root.theme.palette.accent
            targetRadius: root.theme.palette.radiusSmall
            shown: root.visualFocus
        }
    }
}
