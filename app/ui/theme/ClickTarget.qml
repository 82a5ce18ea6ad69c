import QtQuick
import Tickvale.Ui

// A click target that the keyboard reaches as well as the pointer: Tab stops on it, Space and
// Return click it, a screen reader reads its role and name and can press it, and a ring marks it
// while it holds the keyboard's focus. A click of the pointer lands on the area under the
// content; the content's own buttons keep theirs. Built from plain items, not a toolkit
// button, so that the window's first frame needs no toolkit controls.
Item {
    id: root

    required property string name
    required property color focusColor
    property int role: Accessible.Button
    // The corner radius the ring follows; half the height is a pill or a disc.
    property real radius: height / 2
    property alias cursorShape: area.cursorShape
    readonly property bool hovered: area.containsMouse
    readonly property bool pressed: area.pressed
    // A pointer click after the focus came by keyboard hides the ring until focus moves again.
    property bool pointerUsed: false
    readonly property bool keyboardFocused: activeFocus && !pointerUsed

    signal clicked()

    function click(): void {
        root.clicked();
    }

    activeFocusOnTab: true
    onActiveFocusChanged: pointerUsed = false

    Accessible.role: root.role
    Accessible.name: root.name
    Accessible.focusable: true
    Accessible.onPressAction: root.click()

    Keys.onPressed: event => {
        const activates = event.key === Qt.Key_Space || event.key === Qt.Key_Return || event.key === Qt.Key_Enter;
        if (!activates || event.modifiers !== Qt.NoModifier && event.modifiers !== Qt.KeypadModifier)
            return;
        event.accepted = true;
        if (!event.isAutoRepeat)
            root.click();
    }

    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        onClicked: {
            root.pointerUsed = true;
            root.click();
        }
    }
    FocusRing {
        target: root
        accent: root.focusColor
        targetRadius: root.radius
        shown: root.keyboardFocused
    }
}
