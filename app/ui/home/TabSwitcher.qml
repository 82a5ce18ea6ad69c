import QtQuick
import Tickvale.Ui

// The two tabs of the home screen with their totals, and the search button beside them.
Item {
    id: root

    required property HomeScreenState screen
    required property WindowTheme theme

    implicitHeight: 40

    component Segment: ClickTarget {
        id: segment
        required property string tabName
        required property string label
        required property WindowTheme theme
        required property HomeScreenState screen
        readonly property bool current: screen.tab === tabName

        name: segment.label
        role: Accessible.PageTab
        focusColor: segment.theme.palette.accent
        Accessible.checkable: true
        Accessible.checked: segment.current
        onClicked: segment.screen.selectTab(segment.tabName)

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
    }

    Item {
        id: tabsForm
        anchors.fill: parent
        opacity: root.screen.searchOpen ? 0 : 1
        visible: opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 280 * Motion.durationFactor; easing: root.screen.searchOpen ? Motion.easeInCubic : Motion.easeOutCubic }
        }

        ClickTarget {
            id: searchButton
            anchors.verticalCenter: parent.verticalCenter
            implicitWidth: 40
            implicitHeight: 40
            name: root.screen.searchLabel
            focusColor: root.theme.palette.accent
            onClicked: root.screen.toggleSearch()

            Pressable {
                anchors.fill: parent
                pressedScale: 0.88
                RoundedBox {
                    width: searchButton.width
                    height: searchButton.height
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
                }
            }
        }

        RoundedBox {
            anchors { left: searchButton.right; leftMargin: 8; right: parent.right; top: parent.top; bottom: parent.bottom }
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
                Behavior on x { NumberAnimation { duration: 220 * Motion.durationFactor; easing: Motion.easeOutCubic } }
            }
            // The focused tab switches with the arrow keys, and the focus goes with it.
            Row {
                id: segments
                anchors.fill: parent
                anchors.margins: 4
                Segment {
                    id: activeSegment
                    objectName: "activeTab"
                    width: segments.width / 2
                    height: segments.height
                    tabName: "active"
                    label: root.screen.activeTabLabel
                    theme: root.theme
                    screen: root.screen
                    Keys.onRightPressed: {
                        completedSegment.forceActiveFocus();
                        root.screen.selectTab("completed");
                    }
                }
                Segment {
                    id: completedSegment
                    objectName: "completedTab"
                    width: segments.width / 2
                    height: segments.height
                    tabName: "completed"
                    label: root.screen.completedTabLabel
                    theme: root.theme
                    screen: root.screen
                    Keys.onLeftPressed: {
                        activeSegment.forceActiveFocus();
                        root.screen.selectTab("active");
                    }
                }
            }
        }
    }

    // The search form takes the switcher's place while search is open. It is built the first
    // time search opens and kept, so its fade works both ways.
    Loader {
        id: searchForm
        anchors.fill: parent
        active: false
        // qmllint disable unqualified
        sourceComponent: SearchForm {
            screen: root.screen
            theme: root.theme
        }
        // qmllint enable unqualified
    }
    Binding {
        when: root.screen.searchOpen
        searchForm.active: true
        restoreMode: Binding.RestoreNone
    }

    component SearchForm: RoundedBox {
        id: form
        required property HomeScreenState screen
        required property WindowTheme theme

        // Asked for when search opens; the first time, the form is built by that opening.
        Component.onCompleted: if (form.screen.searchOpen) searchField.forceActiveFocus()
        Connections {
            target: form.screen
            function onSearchFocusRequested(): void { searchField.forceActiveFocus(); }
        }

        radius: 20
        fillFrom: form.theme.palette.card
        borderColor: form.theme.palette.hairline
        borderWidth: form.theme.palette.borderWidth
        shadows: form.theme.palette.cardShadows
        opacity: form.screen.searchOpen ? 1 : 0
        // Visible at once when opening, so the field can take the focus on the spot.
        visible: form.screen.searchOpen || opacity > 0
        Behavior on opacity {
            NumberAnimation { duration: 280 * Motion.durationFactor; easing: form.screen.searchOpen ? Motion.easeOutCubic : Motion.easeInCubic }
        }

        LineIcon {
            id: searchIcon
            anchors { left: parent.left; leftMargin: 12; verticalCenter: parent.verticalCenter }
            width: 18
            height: 18
            glyph: LineIcon.Search
            color: form.theme.palette.textMuted
        }
        TextInput {
            id: searchField
            objectName: "searchField"
            Accessible.role: Accessible.EditableText
            Accessible.name: form.screen.searchLabel
            Accessible.description: form.screen.searchHint
            anchors { left: searchIcon.right; leftMargin: 4; right: formButtons.left; rightMargin: 4 }
            anchors.verticalCenter: parent.verticalCenter
            text: form.screen.searchText
            onTextEdited: form.screen.searchText = text
            font.family: form.theme.fontFamily
            font.pixelSize: 14
            color: form.theme.palette.text
            selectionColor: form.theme.controls.selection
            selectedTextColor: form.theme.palette.text
            clip: true

            Text {
                anchors.fill: parent
                visible: searchField.text === ""
                text: form.screen.searchHint
                textFormat: Text.PlainText
                font: searchField.font
                color: form.theme.palette.textMuted
                elide: Text.ElideRight
            }
        }
        Row {
            id: formButtons
            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
            spacing: 4
            ComposerIconButton {
                visible: form.screen.searchText !== ""
                theme: form.theme
                name: form.screen.clearLabel
                iconGlyph: LineIcon.Close
                iconSize: 14
                onClicked: form.screen.searchText = ""
            }
            ComposerIconButton {
                theme: form.theme
                iconGlyph: LineIcon.Close
                name: form.screen.closeLabel
                onClicked: form.screen.closeSearch()
            }
        }
    }

    Connections {
        target: root.screen
        function onSearchFocusRequested(): void { searchForm.active = true; }
    }
}
