pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// One reminder in the list: its completion circle, title, origin and due line, and, while
// selected, the action row of its kind. Clicking the card selects it or lets it go. The list
// moves the keyboard's focus from card to card; a screen reader reads the card as one sentence.
Item {
    id: root

    required property WindowTheme theme
    required property HomeScreenState screen
    required property int reminderId
    required property bool completed
    required property bool inTrash
    required property string title
    required property string originText
    required property string originUrl
    required property bool overdue
    required property bool urgent
    required property string dueText
    required property string relativeText
    required property string repeatText
    required property bool selected
    required property bool fresh
    required property string exitKind
    required property int tint
    required property string spokenText
    required property string circleName

    readonly property bool leaving: exitKind === "complete" || exitKind === "delete"
    readonly property color tintColor: tint === HomeRows.Success ? theme.palette.success
                                      : tint === HomeRows.Danger ? theme.palette.danger
                                      : tint === HomeRows.Accent ? theme.palette.accent : "transparent"
    readonly property bool tinted: tint !== HomeRows.None
    // The action row of a selected card, in the interface language: maps of "action", "label",
    // "look" and "icon".
    required property var buttons

    implicitHeight: exit.implicitHeight + 6

    Accessible.role: Accessible.ListItem
    Accessible.name: root.spokenText
    Accessible.focusable: true
    Accessible.selectable: true
    Accessible.selected: root.selected
    Accessible.onPressAction: root.screen.toggleSelection(root.reminderId)

    // Left and Right walk the action row of a selected card.
    function focusAction(index: int): void {
        const button = actions.itemAt(Math.max(0, Math.min(index, actions.count - 1))) as CardActionButton;
        if (button)
            button.focusButton();
    }

    CardExit {
        id: exit
        width: root.width
        kind: root.exitKind

        CardEntrance {
            width: root.width
            height: body.implicitHeight
            fresh: root.fresh

            HoverScale {
                anchors.fill: parent
                hoverScale: 1.006

                GlowPulse {
                    anchors.fill: parent
                    radius: root.theme.palette.radiusLarge
                    color: root.tintColor
                    hold: root.leaving

                    RoundedBox {
                        id: decoration
                        objectName: "cardDecoration"
                        // Lit cards change quickly, the selection at a calmer pace.
                        readonly property int changeDuration: root.tinted ? 160 : 420
                        anchors.fill: parent
                        radius: root.theme.palette.radiusLarge
                        fillFrom: root.tinted ? Qt.tint(root.theme.palette.card, Qt.rgba(root.tintColor.r, root.tintColor.g, root.tintColor.b, 0.10))
                                              : root.theme.palette.card
                        borderColor: root.tinted ? root.tintColor
                                     : root.selected ? Qt.rgba(root.theme.palette.accent.r, root.theme.palette.accent.g, root.theme.palette.accent.b, 0.8)
                                     : root.theme.palette.hairline
                        borderWidth: root.theme.palette.borderWidth + (root.selected || root.tinted ? 0.5 : 0)
                        // A selected card without a tint stands out on a faint accent shadow.
                        shadows: root.selected && !root.tinted
                                 ? [{ color: Qt.rgba(root.theme.palette.accent.r, root.theme.palette.accent.g, root.theme.palette.accent.b, 0.18),
                                      offsetX: 0, offsetY: 4, blur: 16 },
                                    root.theme.palette.cardShadows.length > 0 ? root.theme.palette.cardShadows[0] : null]
                                 : root.theme.palette.cardShadows
                        Behavior on fillFrom { ColorAnimation { duration: decoration.changeDuration * Motion.durationFactor; easing: Motion.easeOutCubic } }
                        Behavior on borderColor { ColorAnimation { duration: decoration.changeDuration * Motion.durationFactor; easing: Motion.easeOutCubic } }
                        Behavior on borderWidth { NumberAnimation { duration: decoration.changeDuration * Motion.durationFactor; easing: Motion.easeOutCubic } }

                        FocusRing {
                            target: decoration
                            accent: root.theme.palette.accent
                            targetRadius: root.theme.palette.radiusLarge
                            // Over the card's own edge: the list clips what lies beside it.
                            gap: -border.width
                            shown: root.activeFocus
                        }
                    }

                    // An area under the card's content, not a tap handler over it: the buttons,
                    // the circle and the origin link take their presses for themselves, and only a
                    // click on the rest of the card reaches this one.
                    MouseArea {
                        anchors.fill: parent
                        onClicked: root.screen.toggleSelection(root.reminderId)
                    }

                    ColumnLayout {
                        id: body
                        anchors { left: parent.left; right: parent.right; top: parent.top }
                        spacing: 0

                        RowLayout {
                            Layout.fillWidth: true
                            Layout.margins: 14
                            Layout.bottomMargin: root.selected ? 10 : 14
                            spacing: 12

                            CompletionCircle {
                                id: circle
                                Layout.alignment: Qt.AlignTop
                                Layout.topMargin: 1
                                // Only the selected card's circle is a stop of Tab, with its
                                // actions; it stays one while it holds the focus.
                                activeFocusOnTab: root.selected || circle.activeFocus
                                name: root.circleName
                                palette: root.theme.palette
                                completed: root.completed
                                completing: root.exitKind === "complete"
                                overdue: root.overdue
                                inTrash: root.inTrash
                                onClicked: root.screen.clickCircle(root.reminderId)
                            }

                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 4

                                Text {
                                    id: titleText
                                    objectName: "cardTitle"
                                    readonly property bool completing: root.exitKind === "complete"
                                    // Where each laid-out line's text runs, for the strike of a
                                    // completing card.
                                    property var lineSpans: []
                                    Layout.fillWidth: true
                                    text: root.title
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: root.selected ? 1000 : 4
                                    elide: Text.ElideRight
                                    font.family: root.theme.fontFamily
                                    font.pixelSize: 14
                                    font.weight: Font.DemiBold
                                    // The toolkit strikes in the text's colour; a completing card's
                                    // strike is drawn over it in the success colour instead.
                                    font.strikeout: root.completed
                                    color: root.completed || root.leaving ? root.theme.palette.textMuted : root.theme.palette.text
                                    onLineLaidOut: line => {
                                        const span = { x: line.x, y: line.y, width: line.implicitWidth, height: line.height };
                                        lineSpans = line.number === 0 ? [span] : lineSpans.concat([span]);
                                    }

                                    Repeater {
                                        model: titleText.completing ? titleText.lineSpans.slice(0, titleText.lineCount) : []
                                        Rectangle {
                                            required property var modelData
                                            objectName: "completingStrike"
                                            x: modelData.x
                                            y: modelData.y + modelData.height * 0.55
                                            width: modelData.width
                                            height: 1.5
                                            radius: 0.75
                                            color: root.theme.palette.success
                                        }
                                    }
                                }
                                Text {
                                    Layout.fillWidth: true
                                    visible: root.originText !== ""
                                    text: root.originText
                                    textFormat: Text.PlainText
                                    elide: Text.ElideRight
                                    font.family: root.theme.fontFamily
                                    font.pixelSize: 12
                                    font.underline: root.originUrl !== ""
                                    color: root.originUrl !== "" ? root.theme.palette.accent : root.theme.palette.textMuted

                                    // Takes the press, so opening the link does not also select the card.
                                    MouseArea {
                                        anchors.fill: parent
                                        enabled: root.originUrl !== ""
                                        cursorShape: Qt.PointingHandCursor
                                        onClicked: Qt.openUrlExternally(root.originUrl)
                                    }
                                }
                                Flow {
                                    Layout.fillWidth: true
                                    visible: root.dueText !== ""
                                    spacing: 5

                                    ThemedText {
                                        theme: root.theme
                                        visible: root.overdue
                                        text: root.screen.overdueMark
                                        font.pixelSize: 12
                                        font.weight: Font.DemiBold
                                        color: root.theme.palette.danger
                                    }
                                    ThemedText {
                                        theme: root.theme
                                        text: root.dueText
                                        font.pixelSize: 12
                                        font.weight: root.urgent ? Font.Bold : Font.Normal
                                        color: root.overdue ? root.theme.palette.danger
                                               : root.urgent ? root.theme.palette.accent : root.theme.palette.textMuted
                                    }
                                    ThemedText {
                                        theme: root.theme
                                        visible: root.relativeText !== ""
                                        text: root.relativeText
                                        font.pixelSize: 12
                                        font.italic: true
                                        color: root.theme.palette.textMuted
                                    }
                                    ThemedText {
                                        theme: root.theme
                                        visible: root.repeatText !== ""
                                        text: root.repeatText
                                        font.pixelSize: 12
                                        color: root.theme.palette.textMuted
                                    }
                                }
                            }
                        }

                        Rectangle {
                            Layout.fillWidth: true
                            Layout.leftMargin: 14
                            Layout.rightMargin: 14
                            visible: root.selected
                            implicitHeight: 1
                            color: root.theme.palette.hairlineFaint
                        }
                        Flow {
                            Layout.fillWidth: true
                            Layout.margins: 12
                            visible: root.selected
                            spacing: 6

                            Repeater {
                                id: actions
                                model: root.buttons

                                CardActionButton {
                                    required property var modelData
                                    required property int index
                                    theme: root.theme
                                    label: modelData.label
                                    look: modelData.look
                                    iconGlyph: modelData.icon
                                    onClicked: root.screen.runCardAction(modelData.action, root.reminderId)
                                    Keys.onLeftPressed: root.focusAction(index - 1)
                                    Keys.onRightPressed: root.focusAction(index + 1)
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
