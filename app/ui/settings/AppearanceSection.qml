pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tickvale.Ui

// The brightness mode and the visual style, each style's card written in the style's own font
// and outlined in its own accent when chosen.
SettingsSection {
    id: root

    required property SettingsDialogState dialog
    readonly property var texts: dialog.texts

    title: texts.appearanceSection

    SettingsCaption {
        theme: root.theme
        text: root.texts.colorMode
    }
    SegmentedChoice {
        Layout.fillWidth: true
        theme: root.theme
        choices: root.dialog.brightnessChoices
        current: root.dialog.brightness
        onChosen: value => root.dialog.chooseBrightness(value)
    }
    SettingsCaption {
        theme: root.theme
        text: root.texts.visualTheme
    }
    Flow {
        Layout.fillWidth: true
        spacing: 8
        Repeater {
            model: root.dialog.styleChoices
            AbstractButton {
                id: styleCard
                required property var modelData
                readonly property bool selected: modelData.value === root.dialog.visualStyle
                readonly property color tint: modelData.accent
                objectName: "styleCard-" + modelData.value
                implicitWidth: implicitContentWidth
                implicitHeight: 40
                hoverEnabled: true
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.RadioButton
                // Read by screen readers; the label on screen is the content's.
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: styleCard.selected
                background: Rectangle {
                    radius: root.theme.palette.radiusSmall
                    color: styleCard.selected ? Qt.rgba(styleCard.tint.r, styleCard.tint.g, styleCard.tint.b, 0.12) : "transparent"
                    border.width: styleCard.selected ? 2 : 1
                    border.color: styleCard.selected ? styleCard.tint : root.theme.palette.hairline
                    FocusRing {
                        target: styleCard
                        accent: root.theme.palette.accent
                        targetRadius: root.theme.palette.radiusSmall
                        shown: styleCard.visualFocus
                    }
                }
                contentItem: Row {
                    leftPadding: 12
                    rightPadding: 14
                    spacing: 8
                    Rectangle {
                        anchors.verticalCenter: parent.verticalCenter
                        width: 12
                        height: 12
                        radius: 6
                        color: styleCard.selected ? styleCard.tint : "transparent"
                        border.width: 1.5
                        border.color: styleCard.tint
                    }
                    EmojiLabel {
                        anchors.verticalCenter: parent.verticalCenter
                        theme: root.theme
                        text: styleCard.modelData.label
                        leadingEmoji: styleCard.modelData.leadingEmoji
                        fontFamily: styleCard.modelData.fontFamily
                    }
                }
                onClicked: root.dialog.chooseStyle(modelData.value)
            }
        }
    }
}
