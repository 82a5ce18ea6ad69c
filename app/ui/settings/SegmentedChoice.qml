pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Tickvale.Ui

// A row of mutually exclusive segments; the current one is raised and bold. Scrolls sideways
// when it does not fit.
Flickable {
    id: root

    required property WindowTheme theme
    // Maps with "value", "label" and optionally "leadingEmoji" or "trailingEmoji".
    property var choices: []
    property string current: ""

    signal chosen(string value)

    implicitHeight: 36
    contentWidth: Math.max(width, segments.implicitWidth)
    contentHeight: height
    flickableDirection: Flickable.HorizontalFlick
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Rectangle {
        width: root.contentWidth
        height: root.height
        radius: height / 2
        color: root.theme.palette.cardMuted
    }
    Row {
        id: segments
        x: 3
        y: 3
        width: root.contentWidth - 6
        height: root.height - 6
        Repeater {
            model: root.choices
            AbstractButton {
                id: segment
                required property var modelData
                readonly property bool selected: modelData.value === root.current
                width: Math.max(implicitWidth, segments.width / root.choices.length)
                height: segments.height
                implicitWidth: implicitContentWidth + 24
                hoverEnabled: true
                focusPolicy: Qt.TabFocus
                Accessible.role: Accessible.RadioButton
                // Read by screen readers; the label on screen is the content's.
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: segment.selected
                background: Rectangle {
                    radius: height / 2
                    color: segment.selected ? root.theme.palette.card : "transparent"
                    FocusRing {
                        target: segment
                        accent: root.theme.palette.accent
                        targetRadius: segment.height / 2
                        gap: -2
                        shown: segment.visualFocus
                    }
                }
                contentItem: EmojiLabel {
                    theme: root.theme
                    text: segment.modelData.label
                    leadingEmoji: segment.modelData.leadingEmoji || ""
                    trailingEmoji: segment.modelData.trailingEmoji || ""
                    strong: segment.selected
                    color: segment.selected ? root.theme.palette.text : root.theme.palette.textMuted
                }
                onClicked: root.chosen(modelData.value)
            }
        }
    }
}
