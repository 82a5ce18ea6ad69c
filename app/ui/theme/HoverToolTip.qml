import QtQuick
import Tickvale.Ui

// A tooltip built while its owner is hovered: the window holds dozens of them and shows at most
// one, so none is built with the window. Loaded from its file, so that neither it nor the
// toolkit's controls are read before a first one shows.
Loader {
    id: root

    required property WindowTheme theme
    property string text: ""
    property bool shown: false

    active: shown && text !== ""
    onActiveChanged: {
        if (active) {
            setSource(Qt.resolvedUrl("PillToolTip.qml"),
                      { theme: root.theme, parent: root.parent, text: root.text, visible: true });
        }
    }
    Binding {
        when: root.item !== null
        target: root.item
        property: "text"
        value: root.text
    }
}
