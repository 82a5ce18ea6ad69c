import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// One reminder in the list: its completion circle, title, origin and due line, and, while
// selected, the action row of its kind. Clicking the card selects it or lets it go.
Item {
    id: root

    required property WindowTheme theme
    required property HomeScreenState screen
    required property int reminderId
    required property string cardKind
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
    required property string tint

    readonly property bool completed: cardKind === "completed"
    readonly property bool leaving: exitKind === "complete" || exitKind === "delete"
    readonly property color tintColor: tint === "success" ? theme.palette.success
                                      : tint === "danger" ? theme.palette.danger
                                      : tint === "accent" ? theme.palette.accent : "transparent"
    readonly property bool tinted: tint !== ""
    // The action row's buttons, each carrying what its delegate needs, since a delegate cannot
    // see the ids around it.
    readonly property var buttons: selected ? screen.cardButtons(cardKind).map(button => ({
        label: button.label,
        filled: button.look === "filled",
        theme: theme,
        textColor: button.look === "danger" ? theme.palette.danger
                   : button.look === "accentText" ? theme.palette.accent : theme.palette.text,
        run: () => screen.runCardAction(button.action, reminderId, cardKind)
    })) : []

    implicitHeight: exit.implicitHeight + 6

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
                        anchors.fill: parent
                        radius: root.theme.palette.radiusLarge
                        fillFrom: root.tinted ? Qt.tint(root.theme.palette.card, Qt.rgba(root.tintColor.r, root.tintColor.g, root.tintColor.b, 0.10))
                                              : root.theme.palette.card
                        borderColor: root.tinted ? root.tintColor
                                     : root.selected ? Qt.rgba(root.theme.palette.accent.r, root.theme.palette.accent.g, root.theme.palette.accent.b, 0.8)
                                     : root.theme.palette.hairline
                        borderWidth: root.theme.palette.borderWidth + (root.selected || root.tinted ? 0.5 : 0)
                        shadows: root.theme.palette.cardShadows
                    }

                    TapHandler {
                        onTapped: root.screen.toggleSelection(root.reminderId)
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
                                Layout.alignment: Qt.AlignTop
                                Layout.topMargin: 1
                                palette: root.theme.palette
                                completed: root.completed
                                completing: root.exitKind === "complete"
                                overdue: root.overdue
                                inTrash: root.cardKind === "trash"
                                onClicked: root.screen.clickCircle(root.reminderId, root.cardKind)
                            }

                            ColumnLayout {
                                Layout.fillWidth: true
                                spacing: 4

                                Text {
                                    Layout.fillWidth: true
                                    text: root.title
                                    textFormat: Text.PlainText
                                    wrapMode: Text.Wrap
                                    maximumLineCount: root.selected ? 1000 : 4
                                    elide: Text.ElideRight
                                    font.family: root.theme.fontFamily
                                    font.pixelSize: 14
                                    font.weight: Font.DemiBold
                                    font.strikeout: root.completed || root.exitKind === "complete"
                                    color: root.completed || root.leaving ? root.theme.palette.textMuted : root.theme.palette.text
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

                                    TapHandler {
                                        enabled: root.originUrl !== ""
                                        onTapped: Qt.openUrlExternally(root.originUrl)
                                    }
                                }
                                Flow {
                                    Layout.fillWidth: true
                                    visible: root.dueText !== ""
                                    spacing: 5

                                    Text {
                                        visible: root.overdue
                                        text: root.screen.overdueMark
                                        font.family: root.theme.fontFamily
                                        font.pixelSize: 12
                                        font.weight: Font.DemiBold
                                        color: root.theme.palette.danger
                                    }
                                    Text {
                                        text: root.dueText
                                        font.family: root.theme.fontFamily
                                        font.pixelSize: 12
                                        font.weight: root.urgent ? Font.Bold : Font.Normal
                                        color: root.overdue ? root.theme.palette.danger
                                               : root.urgent ? root.theme.palette.accent : root.theme.palette.textMuted
                                    }
                                    Text {
                                        visible: root.relativeText !== ""
                                        text: root.relativeText
                                        font.family: root.theme.fontFamily
                                        font.pixelSize: 12
                                        font.italic: true
                                        color: root.theme.palette.textMuted
                                    }
                                    Text {
                                        visible: root.repeatText !== ""
                                        text: root.repeatText
                                        font.family: root.theme.fontFamily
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
                                model: root.buttons

                                Pressable {
                                    id: chip
                                    required property var modelData
                                    pressedScale: 0.94
                                    implicitWidth: chip.modelData.filled ? filledButton.implicitWidth : chipButton.implicitWidth
                                    implicitHeight: chipButton.implicitHeight

                                    OutlinedButton {
                                        id: chipButton
                                        theme: chip.modelData.theme
                                        text: chip.modelData.label
                                        font.pixelSize: 12
                                        topPadding: 6
                                        bottomPadding: 6
                                        leftPadding: 12
                                        rightPadding: 12
                                        visible: !chip.modelData.filled
                                        textColor: chip.modelData.textColor
                                        onClicked: chip.modelData.run()
                                    }
                                    StadiumButton {
                                        id: filledButton
                                        height: parent.height
                                        theme: chip.modelData.theme
                                        text: chip.modelData.label
                                        font.pixelSize: 12
                                        topPadding: 6
                                        bottomPadding: 6
                                        leftPadding: 14
                                        rightPadding: 14
                                        visible: chip.modelData.filled
                                        onClicked: chip.modelData.run()
                                    }
                                }
                            }
                        }
                    }
                }
            }
        }
    }
}
