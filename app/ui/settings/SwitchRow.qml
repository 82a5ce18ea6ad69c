import QtQuick
import Tickvale.Ui

// A setting with a label, an optional hint under it, and a switch on the right. Anchored rather
// than laid out: a layout keeps the height its wrapped texts had at an earlier width, which
// left switches beside the wrong rows once the dialog grew wider.
Item {
    id: root

    required property WindowTheme theme
    property string label: ""
    property string hint: ""
    property bool checked: false

    signal toggled(bool on)

    implicitHeight: Math.max(texts.implicitHeight, toggle.implicitHeight)

    Column {
        id: texts
        anchors { left: parent.left; right: toggle.left; rightMargin: 12; verticalCenter: parent.verticalCenter }
        spacing: 2
        ThemedText {
            theme: root.theme
            width: parent.width
            text: root.label
            wrapMode: Text.Wrap
            font.pixelSize: 14
            color: root.theme.palette.text
        }
        ThemedText {
            theme: root.theme
            width: parent.width
            visible: root.hint !== ""
            text: root.hint
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: root.theme.palette.textMuted
        }
    }
    ThemedSwitch {
        id: toggle
        anchors { right: parent.right; verticalCenter: parent.verticalCenter }
        theme: root.theme
        Accessible.name: root.label
        Accessible.description: root.hint
        checked: root.checked
        onToggled: root.toggled(checked)
    }
}
