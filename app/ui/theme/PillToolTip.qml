import QtQuick
import QtQuick.Controls.Basic
import Tickvale.Ui

// The window's tooltip: a small pill, dark on light themes and light on dark ones, shown after
// the pointer rests a moment.
ToolTip {
    id: root

    required property WindowTheme theme

    delay: theme.controls.tooltipDelay
    leftPadding: theme.controls.tooltipPaddingX
    rightPadding: theme.controls.tooltipPaddingX
    topPadding: theme.controls.tooltipPaddingY
    bottomPadding: theme.controls.tooltipPaddingY
    font.family: theme.fontFamily
    font.pixelSize: theme.controls.tooltipFontSize

    contentItem: Text {
        text: root.text
        font: root.font
        color: root.theme.controls.tooltipText
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
    }
    background: Rectangle {
        radius: height / 2
        color: root.theme.controls.tooltipBackground
    }
}
