import QtQuick
import Tickvale.Ui

// One button of a selected card's action row: filled for the main action, outlined for the
// others, in the danger or accent colour where the look says so. It gives under the pointer.
Pressable {
    id: root

    required property WindowTheme theme
    required property string label
    // "filled", "plain", "accentText" or "danger".
    required property string look
    // A line icon before the label; none when negative.
    property int iconGlyph: -1
    readonly property bool filled: look === "filled"

    signal clicked()

    function focusButton(): void {
        if (root.filled)
            filledButton.forceActiveFocus(Qt.TabFocusReason);
        else
            outlinedButton.forceActiveFocus(Qt.TabFocusReason);
    }

    pressedScale: 0.94
    implicitWidth: filled ? filledButton.implicitWidth : outlinedButton.implicitWidth
    implicitHeight: outlinedButton.implicitHeight

    OutlinedButton {
        id: outlinedButton
        theme: root.theme
        text: root.label
        iconGlyph: root.iconGlyph
        font.pixelSize: 12
        topPadding: 6
        bottomPadding: 6
        leftPadding: 12
        rightPadding: 12
        visible: !root.filled
        textColor: root.look === "danger" ? root.theme.palette.danger
                   : root.look === "accentText" ? root.theme.palette.accent : root.theme.palette.text
        onClicked: root.clicked()
    }
    StadiumButton {
        id: filledButton
        height: parent.height
        theme: root.theme
        text: root.label
        iconGlyph: root.iconGlyph
        font.pixelSize: 12
        topPadding: 6
        bottomPadding: 6
        leftPadding: 14
        rightPadding: 14
        visible: root.filled
        onClicked: root.clicked()
    }
}
