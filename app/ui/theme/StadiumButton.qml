import QtQuick
import QtQuick.Controls.Basic
import Tickvale.Ui

// A filled button with fully rounded ends, in the accent colour (or the accent gradient).
Button {
    id: root

    required property WindowTheme theme
    // A line icon before the label; none when negative.
    property int iconGlyph: -1
    // Paint the accent gradient instead of the flat accent colour.
    property bool gradient: false

    font.family: theme.fontFamily
    font.weight: Font.DemiBold
    leftPadding: 18
    rightPadding: 18
    topPadding: 9
    bottomPadding: 9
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
        color: root.theme.controls.onPrimary
        maxWidth: root.availableWidth
        opacity: root.enabled ? 1 : 0.5
    }
    background: RoundedBox {
        radius: height / 2
        opacity: root.enabled ? (root.down ? 0.85 : 1) : 0.45
        fillFrom: root.gradient ? root.theme.palette.accentGradient.from : root.theme.palette.accent
        fillTo: root.gradient ? root.theme.palette.accentGradient.to : root.theme.palette.accent
        diagonal: true
        FocusRing {
            target: root
            accent: root.theme.palette.accent
            targetRadius: root.height / 2
            shown: root.visualFocus
        }
    }
}
