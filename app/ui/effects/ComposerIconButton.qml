import QtQuick
import Tickvale.Ui

// A 32 × 32 round click target holding one line icon, that gives under the pointer. Its name says
// what it does, to a screen reader and, as its tooltip, to the pointer. Built from plain items rather than a toolkit button: the toolbar and the tab
// switcher show several in the first frame, and the toolkit's controls need not load for it.
Pressable {
    id: root

    required property WindowTheme theme
    property int iconGlyph: LineIcon.Check
    property color color: theme.palette.textMuted
    property real iconSize: 18
    required property string name
    readonly property bool hovered: hover.hovered

    signal clicked()

    pressedScale: 0.88
    implicitWidth: 32
    implicitHeight: 32
    Accessible.role: Accessible.Button
    Accessible.name: root.name
    Accessible.onPressAction: root.clicked()

    Rectangle {
        width: root.width
        height: root.height
        radius: width / 2
        color: root.hovered ? root.theme.palette.card : "transparent"

        LineIcon {
            anchors.centerIn: parent
            width: root.iconSize
            height: root.iconSize
            glyph: root.iconGlyph
            color: root.color
        }
        HoverHandler {
            id: hover
        }
        // Held from press to release, as a button is: what lies under it sees no tap.
        TapHandler {
            gesturePolicy: TapHandler.ReleaseWithinBounds
            onTapped: root.clicked()
        }
        HoverToolTip {
            theme: root.theme
            text: root.name
            shown: root.hovered
        }
    }
}
