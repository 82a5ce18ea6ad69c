pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tickvale.Ui

// The one place where reminders are typed: a single-line card over the toolbar, or the draft
// that covers the window with the quick presets. Under the field it previews what would be
// stored. Where it sits is the screen's business; it only says how tall its collapsed form is.
Item {
    id: root

    required property WindowTheme theme
    required property HomeScreenState screen
    // The window has drawn its first frame: the card enters.
    property bool entered: false

    readonly property ComposerState composer: screen.composer
    readonly property CreationFeedback creation: screen.creation
    readonly property bool draftOpen: screen.draftOpen
    property bool presetsBuilt: false
    Binding {
        when: root.draftOpen
        root.presetsBuilt: true
        restoreMode: Binding.RestoreNone
    }
    readonly property bool fieldFocused: field.activeFocus
    readonly property real collapsedHeight: content.implicitHeight + 2 * 3

    onCollapsedHeightChanged: screen.composerHeight = collapsedHeight
    // Built once the window is on screen: it takes the focus for the keys typed from then on,
    // unless a dialog opened first (a start from the tray's settings) and holds it.
    Component.onCompleted: {
        screen.composerHeight = collapsedHeight;
        if (!screen.dialogOpen)
            focusField();
    }

    function focusField(): void {
        field.forceActiveFocus();
        field.cursorPosition = field.length;
    }

    component ToneText: Text {
        required property WindowTheme theme
        font.family: theme.fontFamily
        font.pixelSize: 13
        color: theme.palette.textMuted
        textFormat: Text.PlainText
    }

    opacity: entered ? 1 : 0
    transform: Translate {
        y: root.entered ? 0 : root.height * 0.12
        Behavior on y { NumberAnimation { duration: 440 * Motion.durationFactor; easing: Motion.easeOutCubic } }
    }
    Behavior on opacity { NumberAnimation { duration: 380 * Motion.durationFactor; easing: Motion.easeOutCubic } }

    RoundedBox {
        id: card
        anchors.fill: parent
        property color ringColor: root.creation.flash ? root.theme.palette.success
                                           : root.fieldFocused ? root.theme.palette.accent : root.theme.palette.hairline
        property real glow: root.creation.flash || root.fieldFocused ? 1 : 0
        radius: root.theme.palette.radiusLarge
        fillFrom: root.theme.palette.card
        borderColor: ringColor
        borderWidth: root.theme.palette.borderWidth + (root.creation.flash ? 0.6 : 0)
        shadows: [
            { color: Qt.rgba(ringColor.r, ringColor.g, ringColor.b, 0.28 * glow), offsetX: 0, offsetY: 0, blur: 14, spread: 0 },
            root.theme.palette.raisedShadows.length > 0 ? root.theme.palette.raisedShadows[0] : null
        ]
        Behavior on ringColor { ColorAnimation { duration: 440 * Motion.durationFactor; easing: Motion.easeOutCubic } }
        Behavior on glow { NumberAnimation { duration: 440 * Motion.durationFactor; easing: Motion.easeOutCubic } }
    }

    ColumnLayout {
        id: content
        anchors { left: parent.left; right: parent.right; top: parent.top }
        anchors.margins: root.draftOpen ? 14 : 3
        height: root.draftOpen ? root.height - 28 : implicitHeight
        spacing: 6

        RowLayout {
            objectName: "draftHeader"
            visible: root.draftOpen
            Layout.fillWidth: true
            spacing: 8
            LineIcon {
                implicitWidth: 20
                implicitHeight: 20
                glyph: LineIcon.NotePencil
                color: root.theme.palette.accent
            }
            Text {
                Layout.fillWidth: true
                text: root.composer.draftHeader
                font.family: root.theme.fontFamily
                font.pixelSize: 15
                font.weight: Font.DemiBold
                color: root.theme.palette.text
            }
            ComposerIconButton {
                theme: root.theme
                iconGlyph: LineIcon.Collapse
                name: root.composer.collapseToolTip
                onClicked: root.screen.closeDraft()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.leftMargin: 10
            spacing: 4

            LineIcon {
                implicitWidth: 20
                implicitHeight: 20
                glyph: LineIcon.Sparkle
                lineWidth: 1.6
                color: root.fieldFocused ? root.theme.palette.accent : root.theme.palette.textMuted
            }
            TextField {
                id: field
                objectName: "composerField"
                Accessible.name: root.composer.fieldName
                // A screen reader hears the offer to retype the line where it would hear the hint.
                Accessible.description: root.composer.layoutSuggestion !== "" ? root.composer.layoutSuggestion
                                                                              : root.composer.hint
                Layout.fillWidth: true
                text: root.composer.text
                placeholderText: root.composer.hint
                placeholderTextColor: root.theme.palette.textMuted
                color: root.theme.palette.text
                font.family: root.theme.fontFamily
                font.pixelSize: 15
                selectionColor: root.theme.controls.selection
                selectedTextColor: root.theme.palette.text
                palette.highlight: root.theme.controls.cursor
                leftPadding: 6
                rightPadding: 6
                topPadding: 12
                bottomPadding: 12
                background: null
                cursorDelegate: Rectangle {
                    readonly property TextField owner: parent as TextField
                    width: 2
                    color: owner ? owner.palette.highlight : "transparent"
                    visible: owner !== null && owner.activeFocus && owner.cursorVisible
                }
                onTextEdited: {
                    const caret = root.composer.edit(text, cursorPosition);
                    if (caret !== cursorPosition)
                        cursorPosition = caret;
                }
                Keys.onReturnPressed: root.screen.create()
                Keys.onEnterPressed: root.screen.create()
                // Tab takes the retyped line while one is offered; otherwise it moves on as usual.
                // Alt+Up and Alt+Down switch the hour to the other half of the day.
                Keys.onPressed: event => {
                    const alone = (event.modifiers & ~Qt.KeypadModifier) === Qt.NoModifier;
                    if (event.key === Qt.Key_Tab && alone && root.composer.layoutSuggestion !== "") {
                        root.composer.acceptLayoutSuggestion();
                        event.accepted = true;
                    } else if ((event.key === Qt.Key_Up || event.key === Qt.Key_Down)
                               && event.modifiers === Qt.AltModifier && root.composer.otherReading !== "") {
                        root.composer.flipHour();
                        event.accepted = true;
                    }
                }
            }
            ComposerIconButton {
                objectName: "composerClear"
                visible: root.composer.hasText
                theme: root.theme
                name: root.screen.clearLabel
                iconGlyph: LineIcon.Close
                iconSize: 16
                onClicked: root.composer.clear()
            }
            Item {
                id: sendSlot
                readonly property bool shown: root.composer.canCreate && !root.draftOpen
                implicitWidth: shown ? 32 : 0
                implicitHeight: 32
                Behavior on implicitWidth { NumberAnimation { duration: 220 * Motion.durationFactor; easing: Motion.easeOutCubic } }
                Pressable {
                    anchors.centerIn: parent
                    width: 30
                    height: 30
                    scale: sendSlot.shown ? 1 : 0
                    visible: scale > 0.01
                    Behavior on scale {
                        NumberAnimation { duration: 220 * Motion.durationFactor; easing: sendSlot.shown ? Motion.easeOutBack : Motion.easeInCubic }
                    }
                    AbstractButton {
                        id: sendButton
                        objectName: "composerSend"
                        anchors.fill: parent
                        // The arrow is its only face; the name says what it does.
                        Accessible.name: root.composer.createToolTip
                        hoverEnabled: true
                        focusPolicy: Qt.TabFocus
                        background: RoundedBox {
                            radius: width / 2
                            fillFrom: root.theme.palette.accentGradient.from
                            fillTo: root.theme.palette.accentGradient.to
                            diagonal: root.theme.palette.accentGradient.diagonal
                            FocusRing {
                                target: sendButton
                                accent: root.theme.palette.accent
                                targetRadius: sendButton.width / 2
                                shown: sendButton.visualFocus
                            }
                        }
                        contentItem: Item {
                            LineIcon {
                                anchors.centerIn: parent
                                width: 18
                                height: 18
                                glyph: LineIcon.ArrowUp
                                lineWidth: 2.2
                                color: root.theme.controls.onPrimary
                            }
                        }
                        onClicked: root.screen.create()
                        HoverToolTip {
                            theme: root.theme
                            text: root.composer.createToolTip
                            shown: sendButton.hovered
                        }
                    }
                }
            }
            ComposerIconButton {
                visible: !root.draftOpen
                theme: root.theme
                iconGlyph: LineIcon.Expand
                name: root.composer.fullScreenToolTip
                onClicked: root.screen.openDraft()
            }
        }

        Flow {
            id: preview
            objectName: "composerPreview"
            visible: root.composer.hasParse
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.bottomMargin: root.composer.titleMissing ? 0 : 8
            spacing: 5
            // The title gives way only to the due time; how far ahead it is moves to a second line
            // rather than squeezing the title to a few letters.
            ToneText {
                theme: root.theme
                width: Math.max(0, Math.min(implicitWidth, preview.width - dot.implicitWidth - due.implicitWidth
                                            - 2 * preview.spacing))
                text: root.composer.previewTitle
                elide: Text.ElideRight
                font.weight: root.composer.titleMissing ? Font.Normal : Font.Bold
                color: root.composer.titleMissing ? root.theme.palette.textMuted : root.theme.palette.text
            }
            ToneText {
                id: dot
                theme: root.theme
                text: "·"
            }
            ToneText {
                id: due
                theme: root.theme
                text: root.composer.previewDue
                color: root.theme.palette.accent
                font.weight: Font.DemiBold
            }
            ToneText {
                id: relative
                theme: root.theme
                text: root.composer.previewRelative
                font.italic: true
            }
            ClickTarget {
                id: otherHalf
                objectName: "composerOtherReading"
                visible: root.composer.otherReading !== ""
                width: otherHalfText.implicitWidth
                height: otherHalfText.implicitHeight
                name: root.composer.otherReading
                Accessible.description: root.composer.otherReadingKeys
                focusColor: root.theme.palette.accent
                radius: 4
                cursorShape: Qt.PointingHandCursor
                onClicked: root.composer.flipHour()
                HoverToolTip {
                    theme: root.theme
                    text: root.composer.otherReadingKeys
                    shown: otherHalf.hovered
                }
                ToneText {
                    id: otherHalfText
                    theme: root.theme
                    text: root.composer.otherReading
                    color: root.theme.palette.accent
                    font.underline: otherHalf.hovered
                }
            }
        }

        ClickTarget {
            id: retypedLine
            objectName: "composerLayoutSuggestion"
            visible: root.composer.layoutSuggestion !== ""
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.bottomMargin: 6
            implicitHeight: suggestionRow.implicitHeight
            name: root.composer.layoutSuggestion
            focusColor: root.theme.palette.accent
            radius: 4
            cursorShape: Qt.PointingHandCursor
            onClicked: root.composer.acceptLayoutSuggestion()
            RowLayout {
                id: suggestionRow
                anchors.left: parent.left
                anchors.right: parent.right
                spacing: 8
                ToneText {
                    theme: root.theme
                    Layout.fillWidth: true
                    text: root.composer.layoutSuggestion
                    color: root.theme.palette.accent
                    font.underline: retypedLine.hovered
                    wrapMode: Text.Wrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                }
                // The key that takes it.
                Rectangle {
                    Layout.alignment: Qt.AlignTop
                    implicitWidth: tabKey.implicitWidth + 10
                    implicitHeight: tabKey.implicitHeight + 2
                    radius: 4
                    color: "transparent"
                    border.width: 1
                    border.color: root.theme.palette.textMuted
                    ToneText {
                        id: tabKey
                        anchors.centerIn: parent
                        theme: root.theme
                        text: "Tab"
                        font.pixelSize: 11
                    }
                }
            }
        }

        ThemedTextField {
            id: titleField
            objectName: "composerTitleField"
            Accessible.name: root.composer.titlePlaceholder
            visible: root.composer.titleMissing
            Layout.fillWidth: true
            Layout.leftMargin: 10
            Layout.rightMargin: 10
            Layout.bottomMargin: 8
            theme: root.theme
            text: root.composer.titleText
            placeholderText: root.composer.titlePlaceholder
            onTextEdited: root.composer.titleText = text
            Keys.onReturnPressed: root.screen.create()
            Keys.onEnterPressed: root.screen.create()
        }

        RowLayout {
            objectName: "composerNoTime"
            visible: root.composer.noTime
            Layout.fillWidth: true
            Layout.leftMargin: 14
            Layout.rightMargin: 14
            Layout.bottomMargin: 8
            spacing: 6
            LineIcon {
                Layout.alignment: Qt.AlignTop
                implicitWidth: 16
                implicitHeight: 16
                glyph: LineIcon.Clock
                color: root.theme.palette.warning
            }
            ToneText {
                theme: root.theme
                Layout.fillWidth: true
                text: root.composer.noTimeLine
                wrapMode: Text.Wrap
                font.pixelSize: 12
            }
        }

        ToneText {
            theme: root.theme
            visible: root.draftOpen
            Layout.topMargin: 10
            Layout.alignment: Qt.AlignHCenter
            text: root.composer.presetsHeading
            font.weight: Font.DemiBold
        }

        Flickable {
            visible: root.draftOpen
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: width
            contentHeight: presets.implicitHeight
            boundsBehavior: Flickable.StopAtBounds

            CentredFlow {
                id: presets
                width: parent.width
                spacing: 8

                Repeater {
                    // Built the first time the draft opens, not with the window.
                    model: root.presetsBuilt ? root.composer.presets : []
                    Pressable {
                        id: presetChip
                        required property string modelData
                        pressedScale: 0.94
                        implicitWidth: presetButton.implicitWidth
                        implicitHeight: presetButton.implicitHeight
                        OutlinedButton {
                            id: presetButton
                            theme: root.theme
                            text: presetChip.modelData
                            onClicked: root.composer.applyPreset(presetChip.modelData)
                        }
                    }
                }
            }
        }

        HoverScale {
            visible: root.draftOpen
            Layout.fillWidth: true
            implicitHeight: createButton.implicitHeight
            hoverScale: 1.012
            Pressable {
                anchors.fill: parent
                pressedScale: 0.94
                StadiumButton {
                    id: createButton
                    objectName: "composerCreate"
                    anchors.fill: parent
                    theme: root.theme
                    gradient: true
                    text: root.composer.createLabel
                    enabled: root.composer.canCreate
                    onClicked: root.screen.create()
                }
            }
        }
    }

    // A new burst for every creation.
    SuccessBurst {
        id: burst
        x: root.width - 22 - width / 2
        y: 24 - height / 2
        visible: root.creation.createdCount > 0
        size: 30
        color: root.theme.palette.success
    }

    Connections {
        target: root.screen
        function onComposerFocusRequested() { root.focusField(); }
        function onComposerCaretToEndRequested() { field.cursorPosition = field.length; }
    }
    Connections {
        target: root.composer
        function onFocusRequested() { root.focusField(); }
    }
    Connections {
        target: root.creation
        function onCreatedCountChanged() { burst.play(); }
    }
}
