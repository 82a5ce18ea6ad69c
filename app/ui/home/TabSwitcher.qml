import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// The two tabs of the home screen with their totals, and the search button beside them.
Item {
    id: root

    required property HomeScreenState screen
    required property WindowTheme theme

    implicitHeight: 40

    component Segment: Item {
        id: segment
        required property string name
        required property string label
        required property WindowTheme theme
        required property HomeScreenState screen
        readonly property bool current: screen.tab === name

        Text {
            anchors.centerIn: parent
            width: Math.min(implicitWidth, parent.width - 8)
            text: segment.label
            textFormat: Text.PlainText
            elide: Text.ElideRight
            font.family: segment.theme.fontFamily
            font.pixelSize: 13
            font.weight: segment.current ? Font.Bold : Font.Normal
            color: segment.current ? segment.theme.palette.text : segment.theme.palette.textMuted
        }
        TapHandler {
            onTapped: segment.screen.selectTab(segment.name)
        }
    }

    RowLayout {
        anchors.fill: parent
        spacing: 8

        Pressable {
            pressedScale: 0.88
            implicitWidth: 40
            implicitHeight: 40
            RoundedBox {
                anchors.fill: parent
                radius: 20
                fillFrom: root.theme.palette.card
                borderColor: root.theme.palette.hairline
                borderWidth: root.theme.palette.borderWidth
                shadows: root.theme.palette.cardShadows
                LineIcon {
                    anchors.centerIn: parent
                    width: 18
                    height: 18
                    glyph: LineIcon.Search
                    color: root.theme.palette.textMuted
                }
                TapHandler {
                    onTapped: root.screen.toggleSearch()
                }
            }
        }

        RoundedBox {
            Layout.fillWidth: true
            Layout.fillHeight: true
            radius: 20
            fillFrom: root.theme.palette.card
            borderColor: root.theme.palette.hairline
            borderWidth: root.theme.palette.borderWidth
            shadows: root.theme.palette.cardShadows

            Rectangle {
                y: 4
                height: parent.height - 8
                width: (parent.width - 8) / 2
                x: root.screen.tab === "completed" ? parent.width / 2 : 4
                radius: height / 2
                color: root.theme.palette.cardMuted
                visible: root.screen.tab !== "trash"
                Behavior on x { NumberAnimation { duration: 220; easing: Motion.easeOutCubic } }
            }
            Row {
                id: segments
                anchors.fill: parent
                anchors.margins: 4
                Segment {
                    width: segments.width / 2
                    height: segments.height
                    name: "active"
                    label: root.screen.activeTabLabel
                    theme: root.theme
                    screen: root.screen
                }
                Segment {
                    width: segments.width / 2
                    height: segments.height
                    name: "completed"
                    label: root.screen.completedTabLabel
                    theme: root.theme
                    screen: root.screen
                }
            }
        }
    }
}
