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
        id: tabsForm
        anchors.fill: parent
        spacing: 8
        opacity: root.screen.searchOpen ? 0 : 1
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 280; easing: root.screen.searchOpen ? Motion.easeInCubic : Motion.easeOutCubic }
        }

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

    // The search form takes the switcher's place while search is open.
    RoundedBox {
        anchors.fill: parent
        radius: 20
        fillFrom: root.theme.palette.card
        borderColor: root.theme.palette.hairline
        borderWidth: root.theme.palette.borderWidth
        shadows: root.theme.palette.cardShadows
        opacity: root.screen.searchOpen ? 1 : 0
        // Visible at once when opening, so the field can take the focus on the spot.
        visible: root.screen.searchOpen || opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 280; easing: root.screen.searchOpen ? Motion.easeOutCubic : Motion.easeInCubic }
        }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 12
            anchors.rightMargin: 4
            spacing: 4

            LineIcon {
                implicitWidth: 18
                implicitHeight: 18
                glyph: LineIcon.Search
                color: root.theme.palette.textMuted
            }
            TextInput {
                id: searchField
                Layout.fillWidth: true
                text: root.screen.searchText
                onTextEdited: root.screen.searchText = text
                font.family: root.theme.fontFamily
                font.pixelSize: 14
                color: root.theme.palette.text
                selectionColor: root.theme.controls.selection
                selectedTextColor: root.theme.palette.text
                clip: true

                Text {
                    anchors.fill: parent
                    visible: searchField.text === ""
                    text: root.screen.searchHint
                    textFormat: Text.PlainText
                    font: searchField.font
                    color: root.theme.palette.textMuted
                    elide: Text.ElideRight
                }
            }
            ComposerIconButton {
                visible: root.screen.searchText !== ""
                theme: root.theme
                iconGlyph: LineIcon.Close
                iconSize: 14
                onClicked: root.screen.searchText = ""
            }
            ComposerIconButton {
                theme: root.theme
                iconGlyph: LineIcon.Close
                toolTip: root.screen.closeLabel
                onClicked: root.screen.closeSearch()
            }
        }
    }

    Connections {
        target: root.screen
        function onSearchFocusRequested() {
            searchField.forceActiveFocus();
        }
    }
}
