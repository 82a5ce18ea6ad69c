import QtQuick
import QtQuick.Controls.Basic
import Tickvale.Ui

// A button with fully rounded ends and a hairline border; flat (no border) for text buttons.
Button {
    id: root

    required property WindowTheme theme
    // A line icon before the label; none when negative.
    property int iconGlyph: -1
    property bool bordered: true
    property color textColor: theme.palette.accent

    font.family: theme.fontFamily
    font.weight: Font.Medium
    leftPadding: 16
    rightPadding: 16
    topPadding: 8
    bottomPadding: 8
    hoverEnabled: true
    // The keyboard reaches it; a click leaves the focus where it was.
    focusPolicy: Qt.TabFocus
    // The label is drawn by the content item; a screen reader reads the text.
    Accessible.name: root.text
    Keys.onReturnPressed: root.clicked()
    Keys.onEnterPressed: root.clicked()

    contentItem: IconLabel {
        glyph: root.iconGlyph
        text: root.text
        font: root.font
        color: root.textColor
        maxWidth: root.availableWidth
        opacity: root.enabled ? 1 : 0.45
    }
    background: Rectangle {
        radius: height / 2
        color: root.down || root.hovered ? root.theme.palette.cardMuted : "transparent"
        border.width: root.bordered ? root.theme.controls.borderWidth : 0
        border.color: root.theme.controls.borderColor
        FocusRing {
            target: root
            accent: root.theme.palette.accent
            targetRadius: root.height / 2
            shown: root.visualFocus
        }
    }
}
