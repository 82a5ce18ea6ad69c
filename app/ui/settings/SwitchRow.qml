import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// A setting with a label, an optional hint under it, and a switch on the right.
RowLayout {
    id: root

    required property WindowTheme theme
    property string label: ""
    property string hint: ""
    property bool checked: false

    signal toggled(bool on)

    spacing: 12

    ColumnLayout {
        Layout.fillWidth: true
        spacing: 2
        ThemedText {
            theme: root.theme
            Layout.fillWidth: true
            text: root.label
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: root.theme.palette.text
        }
        ThemedText {
            theme: root.theme
            Layout.fillWidth: true
            visible: root.hint !== ""
            text: root.hint
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: root.theme.palette.textMuted
        }
    }
    ThemedSwitch {
        theme: root.theme
        Accessible.name: root.label
        Accessible.description: root.hint
        checked: root.checked
        onToggled: root.toggled(checked)
    }
}
