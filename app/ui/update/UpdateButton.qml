import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tickvale.Ui

// Installs the offered update: a compact filled button whose glyph turns into a progress ring
// while the installation runs, with the failure's text under it.
ColumnLayout {
    id: root

    required property WindowTheme theme
    required property UpdateButtonState updateState

    spacing: 4

    Button {
        id: button
        objectName: "updateButton"
        Layout.alignment: Qt.AlignRight
        enabled: !root.updateState.installing
        hoverEnabled: true
        // The keyboard reaches it; a click leaves the focus where it was.
        focusPolicy: Qt.TabFocus
        Accessible.name: root.updateState.label
        Keys.onReturnPressed: button.clicked()
        Keys.onEnterPressed: button.clicked()
        font.family: root.theme.fontFamily
        font.pixelSize: 12
        font.weight: Font.DemiBold
        leftPadding: 10
        rightPadding: 12
        topPadding: 6
        bottomPadding: 6
        onClicked: root.updateState.press()

        contentItem: RowLayout {
            spacing: 6
            UpdateGlyph {
                implicitWidth: 18
                implicitHeight: 18
                color: root.theme.controls.onPrimary
                busy: root.updateState.installing
                progress: root.updateState.glyphProgress
            }
            Text {
                text: root.updateState.label
                font: button.font
                color: root.theme.controls.onPrimary
                textFormat: Text.PlainText
            }
        }
        background: RoundedBox {
            radius: height / 2
            opacity: button.down ? 0.85 : 1
            fillFrom: root.theme.palette.accent
            FocusRing {
                target: button
                accent: root.theme.palette.accent
                targetRadius: button.height / 2
                shown: button.visualFocus
            }
        }
    }
    ThemedText {
        theme: root.theme
        Layout.alignment: Qt.AlignRight
        Layout.maximumWidth: root.width
        visible: root.updateState.errorText !== ""
        text: root.updateState.errorText
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignRight
        font.pixelSize: 12
        color: root.theme.controls.error
    }
}
