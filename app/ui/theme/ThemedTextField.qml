import QtQuick
import QtQuick.Controls.Basic
import Tickvale.Ui

// A text field on the second surface colour with a hairline border that turns accent on focus;
// the caret and the selection are in the accent colour.
TextField {
    id: root

    required property WindowTheme theme

    font.family: root.theme.fontFamily
    font.pixelSize: 14
    color: root.theme.palette.text
    placeholderTextColor: root.theme.palette.textMuted
    selectionColor: root.theme.controls.selection
    selectedTextColor: root.theme.palette.text
    // Carries the caret's colour to the caret; the selection has its own colour above.
    palette.highlight: root.theme.controls.cursor
    Accessible.description: root.placeholderText
    leftPadding: 12
    rightPadding: 12
    topPadding: 9
    bottomPadding: 9

    // The caret is built by the text input, out of reach of this file's ids: it reads its field
    // through its parent.
    cursorDelegate: Rectangle {
        readonly property TextField field: parent as TextField
        width: 2
        color: field ? field.palette.highlight : "transparent"
        visible: field !== null && field.activeFocus && field.cursorVisible
    }
    background: Rectangle {
        implicitWidth: 200
        radius: root.theme.palette.radiusSmall
        color: root.theme.palette.cardMuted
        border.width: root.theme.controls.borderWidth
        border.color: root.activeFocus ? root.theme.palette.accent : root.theme.controls.borderColor
    }
}
