import QtQuick
import Tickvale.Ui

// A tooltip built while its owner is hovered: the window holds dozens of them and shows at most
// one, so none is built with the window.
Loader {
    id: root

    required property WindowTheme theme
    property string text: ""
    property bool shown: false

    active: shown && text !== ""
    // qmllint disable unqualified
    sourceComponent: PillToolTip {
        parent: root.parent
        theme: root.theme
        text: root.text
        visible: true
    }
    // qmllint enable unqualified
}
