import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tickvale.Ui

// The settings: every choice applies at once, so the window behind follows while it is open.
ThemedDialog {
    id: root

    required property SettingsDialogState dialog

    readonly property var texts: dialog.texts
    readonly property var rows: dialog.rows
    readonly property real sideMargin: windowWidth < 600 ? 14 : 22

    width: Math.min(580, windowWidth - 16)
    height: Math.min(740, windowHeight - 16)
    padding: 0
    header: null
    closePolicy: Popup.CloseOnEscape

    onClosed: root.dialog.close()

    // Built when the dialog is asked for: it opens at once.
    Component.onCompleted: {
        if (root.dialog.shown)
            root.open();
    }

    Connections {
        target: root.dialog
        function onShownChanged(): void {
            if (root.dialog.shown)
                root.open();
            else
                root.close();
        }
        function onRaiseRequested(): void {
            root.forceActiveFocus();
        }
    }

    component Caption: Text {
        required property WindowTheme theme
        Layout.fillWidth: true
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        font.family: theme.fontFamily
        font.pixelSize: 12
        color: theme.palette.textMuted
    }
    component Card: RoundedBox {
        required property WindowTheme theme
        default property alias content: inner.data
        Layout.fillWidth: true
        implicitHeight: inner.implicitHeight + 24
        radius: theme.palette.radiusLarge
        fillFrom: theme.palette.card
        borderColor: theme.palette.hairline
        borderWidth: theme.palette.borderWidth
        ColumnLayout {
            id: inner
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 12 }
            spacing: 10
        }
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: root.sideMargin
            Layout.bottomMargin: 8
            spacing: 10
            LineIcon {
                implicitWidth: 22
                implicitHeight: 22
                glyph: LineIcon.Sliders
                color: root.theme.palette.accent
            }
            Text {
                Layout.fillWidth: true
                text: root.texts.title
                font.family: root.theme.fontFamily
                font.pixelSize: 18
                font.weight: Font.DemiBold
                color: root.theme.palette.text
            }
            ComposerIconButton {
                theme: root.theme
                iconGlyph: LineIcon.Close
                toolTip: root.texts.close
                onClicked: root.close()
            }
        }

        ScrollView {
            id: scroller
            Layout.fillWidth: true
            Layout.fillHeight: true
            contentWidth: availableWidth
            clip: true

            ColumnLayout {
                width: scroller.availableWidth - 2 * root.sideMargin
                x: root.sideMargin
                spacing: 22

                SettingsSection {
                    theme: root.theme
                    title: root.texts.languageSection
                    SegmentedChoice {
                        objectName: "languageChoice"
                        Layout.fillWidth: true
                        theme: root.theme
                        choices: root.dialog.languageChoices
                        current: root.dialog.lang
                        onChosen: value => root.dialog.chooseLanguage(value)
                    }
                }

                SettingsSection {
                    theme: root.theme
                    title: root.texts.appearanceSection
                    Caption {
                        theme: root.theme
                        text: root.texts.colorMode
                    }
                    SegmentedChoice {
                        Layout.fillWidth: true
                        theme: root.theme
                        choices: root.dialog.brightnessChoices
                        current: root.dialog.brightness
                        onChosen: value => root.dialog.chooseBrightness(value)
                    }
                    Caption {
                        theme: root.theme
                        text: root.texts.visualTheme
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        Repeater {
                            model: root.dialog.styleChoices
                            // The cards are this file's own; the linter cannot follow ids into them.
                            // qmllint disable unqualified
                            AbstractButton {
                                id: styleCard
                                required property var modelData
                                readonly property bool selected: modelData.value === root.dialog.visualStyle
                                readonly property color tint: modelData.accent
                                implicitWidth: implicitContentWidth
                                implicitHeight: 40
                                hoverEnabled: true
                                focusPolicy: Qt.NoFocus
                                background: Rectangle {
                                    radius: root.theme.palette.radiusSmall
                                    color: styleCard.selected ? Qt.rgba(styleCard.tint.r, styleCard.tint.g, styleCard.tint.b, 0.12) : "transparent"
                                    border.width: styleCard.selected ? 2 : 1
                                    border.color: styleCard.selected ? styleCard.tint : root.theme.palette.hairline
                                }
                                contentItem: Row {
                                    leftPadding: 12
                                    rightPadding: 14
                                    spacing: 8
                                    Rectangle {
                                        anchors.verticalCenter: parent.verticalCenter
                                        width: 12
                                        height: 12
                                        radius: 6
                                        color: styleCard.selected ? styleCard.tint : "transparent"
                                        border.width: 1.5
                                        border.color: styleCard.tint
                                    }
                                    Text {
                                        anchors.verticalCenter: parent.verticalCenter
                                        text: styleCard.modelData.label
                                        textFormat: Text.PlainText
                                        font.family: styleCard.modelData.fontFamily !== "" ? styleCard.modelData.fontFamily : root.theme.fontFamily
                                        font.pixelSize: 13
                                        color: root.theme.palette.text
                                    }
                                }
                                onClicked: root.dialog.chooseStyle(modelData.value)
                            }
                            // qmllint enable unqualified
                        }
                    }
                }

                SettingsSection {
                    theme: root.theme
                    title: root.texts.syncSection
                    SwitchRow {
                        objectName: "syncSwitch"
                        Layout.fillWidth: true
                        theme: root.theme
                        label: root.texts.syncSwitch
                        checked: root.dialog.syncEnabled
                        onToggled: on => root.dialog.setSyncEnabled(on)
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 6
                        LineIcon {
                            visible: root.dialog.syncStatusIcon !== ""
                            implicitWidth: 14
                            implicitHeight: 14
                            glyph: root.dialog.syncStatusIcon === "check" ? LineIcon.Check : LineIcon.Close
                            color: syncStatus.color
                        }
                        Text {
                            id: syncStatus
                            objectName: "syncStatus"
                            Layout.fillWidth: true
                            text: root.dialog.syncStatusText
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: root.theme.fontFamily
                            font.pixelSize: 12
                            color: root.dialog.syncStatusErrorTone ? root.theme.controls.error : root.theme.palette.textMuted
                        }
                    }
                    Caption {
                        theme: root.theme
                        text: root.texts.urlLabel
                    }
                    ThemedTextField {
                        objectName: "syncUrlField"
                        Layout.fillWidth: true
                        theme: root.theme
                        text: root.dialog.url
                        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                        onTextEdited: root.dialog.url = text
                    }
                    Caption {
                        theme: root.theme
                        text: root.texts.keyLabel
                    }
                    ThemedTextField {
                        objectName: "syncKeyField"
                        Layout.fillWidth: true
                        theme: root.theme
                        text: root.dialog.key
                        font.family: "DejaVu Sans Mono"
                        echoMode: root.dialog.obscureKey ? TextInput.Password : TextInput.Normal
                        passwordCharacter: "•"
                        inputMethodHints: Qt.ImhSensitiveData | Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                        rightPadding: 44
                        onTextEdited: root.dialog.key = text
                        ComposerIconButton {
                            anchors { right: parent.right; rightMargin: 4; verticalCenter: parent.verticalCenter }
                            theme: root.theme
                            iconGlyph: root.dialog.obscureKey ? LineIcon.Eye : LineIcon.EyeOff
                            onClicked: root.dialog.toggleObscureKey()
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        spacing: 8
                        LineIcon {
                            Layout.alignment: Qt.AlignTop
                            implicitWidth: 16
                            implicitHeight: 16
                            glyph: LineIcon.Shield
                            color: root.theme.palette.warning
                        }
                        Caption {
                            theme: root.theme
                            text: root.texts.keyWarning
                        }
                    }
                    Flow {
                        Layout.fillWidth: true
                        spacing: 8
                        OutlinedButton {
                            objectName: "generateKey"
                            theme: root.theme
                            text: root.texts.generate
                            onClicked: root.dialog.generateNeedsConfirmation() ? confirmGenerate.open() : root.dialog.generateKey()
                        }
                        OutlinedButton {
                            objectName: "copyKey"
                            theme: root.theme
                            text: root.dialog.keyCopied ? "✓ " + root.texts.copied : root.texts.copy
                            textColor: root.dialog.keyCopied ? root.theme.palette.success : root.theme.palette.accent
                            onClicked: root.dialog.copyKey()
                        }
                        StadiumButton {
                            objectName: "syncNow"
                            theme: root.theme
                            text: (root.dialog.syncing ? "⏳ " : "") + root.texts.syncNow
                            enabled: root.dialog.canSyncNow
                            onClicked: root.dialog.syncNow()
                        }
                    }
                    Caption {
                        theme: root.theme
                        text: root.texts.syncHelp
                    }
                }

                SettingsSection {
                    theme: root.theme
                    title: root.texts.scheduleSection
                    Card {
                        theme: root.theme
                        ChoiceRow {
                            Layout.fillWidth: true
                            theme: root.theme
                            label: "🔔 " + root.texts.menuBar
                            choices: root.rows.menuBar.choices
                            currentIndex: root.rows.menuBar.index
                            boxWidth: root.windowWidth < 480 ? 160 : 210
                            onChosen: index => root.dialog.chooseRow("menuBar", index)
                        }
                        ChoiceRow {
                            objectName: "morningRow"
                            Layout.fillWidth: true
                            theme: root.theme
                            label: root.texts.morningHour
                            choices: root.rows.morning.choices
                            currentIndex: root.rows.morning.index
                            boxWidth: root.windowWidth < 480 ? 104 : 120
                            onChosen: index => root.dialog.chooseRow("morning", index)
                        }
                        ChoiceRow {
                            Layout.fillWidth: true
                            theme: root.theme
                            label: root.texts.eveningHour
                            choices: root.rows.evening.choices
                            currentIndex: root.rows.evening.index
                            boxWidth: root.windowWidth < 480 ? 104 : 120
                            onChosen: index => root.dialog.chooseRow("evening", index)
                        }
                        ChoiceRow {
                            Layout.fillWidth: true
                            theme: root.theme
                            label: root.texts.noTime
                            choices: root.rows.noTime.choices
                            currentIndex: root.rows.noTime.index
                            boxWidth: root.windowWidth < 480 ? 104 : 120
                            onChosen: index => root.dialog.chooseRow("noTime", index)
                        }
                        SwitchRow {
                            Layout.fillWidth: true
                            theme: root.theme
                            label: root.texts.nags
                            hint: root.texts.nagsHint
                            checked: root.dialog.persistentNags
                            onToggled: on => root.dialog.setPersistentNags(on)
                        }
                        SwitchRow {
                            Layout.fillWidth: true
                            theme: root.theme
                            label: root.texts.sound
                            hint: root.texts.soundHint
                            checked: root.dialog.soundEnabled
                            onToggled: on => root.dialog.setSoundEnabled(on)
                        }
                        SwitchRow {
                            Layout.fillWidth: true
                            theme: root.theme
                            label: root.texts.uiSounds
                            hint: root.texts.uiSoundsHint
                            checked: root.dialog.uiSoundsEnabled
                            onToggled: on => root.dialog.setUiSoundsEnabled(on)
                        }
                        SwitchRow {
                            objectName: "startAtLoginSwitch"
                            Layout.fillWidth: true
                            visible: root.dialog.startAtLoginOffered
                            theme: root.theme
                            label: root.texts.startAtLogin
                            checked: root.dialog.startAtLogin
                            onToggled: on => root.dialog.setStartAtLogin(on)
                        }
                    }
                }

                SettingsSection {
                    theme: root.theme
                    title: root.texts.updateSection
                    RowLayout {
                        Layout.fillWidth: true
                        ColumnLayout {
                            Layout.fillWidth: true
                            spacing: 2
                            Text {
                                objectName: "versionText"
                                text: root.dialog.versionText
                                font.family: root.theme.fontFamily
                                font.pixelSize: 14
                                font.weight: Font.DemiBold
                                color: root.theme.palette.text
                            }
                            Caption {
                                theme: root.theme
                                text: root.texts.currentVersion
                            }
                        }
                        OutlinedButton {
                            objectName: "checkNow"
                            theme: root.theme
                            enabled: !root.dialog.checkingUpdates
                            text: root.dialog.checkingUpdates ? root.texts.checking : root.texts.checkNow
                            onClicked: root.dialog.checkForUpdates()
                            BusyIndicator {
                                anchors { right: parent.left; verticalCenter: parent.verticalCenter }
                                implicitWidth: 22
                                implicitHeight: 22
                                running: root.dialog.checkingUpdates
                                visible: running
                            }
                        }
                    }
                    RowLayout {
                        Layout.fillWidth: true
                        visible: root.dialog.updateResult !== ""
                        spacing: 8
                        UpdateGlyph {
                            visible: root.dialog.updateResult === "available"
                            implicitWidth: 24
                            implicitHeight: 24
                            color: root.theme.palette.accent
                            filled: true
                        }
                        LineIcon {
                            visible: root.dialog.updateResult !== "available"
                            implicitWidth: 16
                            implicitHeight: 16
                            glyph: root.dialog.updateResult === "latest" ? LineIcon.Check : LineIcon.Close
                            color: root.dialog.updateResult === "latest" ? root.theme.palette.success : root.theme.controls.error
                        }
                        Text {
                            Layout.fillWidth: true
                            text: root.dialog.updateResult === "available" ? root.dialog.updateHeading
                                  : root.dialog.updateResult === "latest" ? root.texts.latest : root.texts.checkFailed
                            textFormat: Text.PlainText
                            wrapMode: Text.Wrap
                            font.family: root.theme.fontFamily
                            font.pixelSize: 13
                            color: root.theme.palette.text
                        }
                        UpdateButton {
                            visible: root.dialog.updateResult === "available"
                            theme: root.theme
                            updateState: root.dialog.updateButton
                        }
                    }
                    Caption {
                        visible: root.dialog.updateNotes !== ""
                        theme: root.theme
                        text: root.dialog.updateNotes
                    }
                    SwitchRow {
                        Layout.fillWidth: true
                        theme: root.theme
                        label: root.texts.autoCheck
                        hint: root.texts.autoCheckHint
                        checked: root.dialog.autoCheckUpdates
                        onToggled: on => root.dialog.setAutoCheckUpdates(on)
                    }
                }

                RoundedBox {
                    Layout.fillWidth: true
                    Layout.bottomMargin: 8
                    implicitHeight: tip.implicitHeight + 20
                    radius: root.theme.palette.radiusSmall
                    fillFrom: root.theme.palette.cardMuted
                    Text {
                        id: tip
                        anchors { left: parent.left; right: parent.right; verticalCenter: parent.verticalCenter; margins: 12 }
                        text: "💡 " + root.texts.tip
                        textFormat: Text.PlainText
                        wrapMode: Text.Wrap
                        font.family: root.theme.fontFamily
                        font.pixelSize: 12
                        color: root.theme.palette.textMuted
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.margins: root.sideMargin
            Layout.topMargin: 10
            OutlinedButton {
                objectName: "quitButton"
                theme: root.theme
                bordered: false
                textColor: root.theme.palette.danger
                text: root.texts.quit
                onClicked: root.dialog.quit()
            }
            Item {
                Layout.fillWidth: true
            }
            StadiumButton {
                theme: root.theme
                text: root.texts.close
                onClicked: root.close()
            }
        }
    }

    ThemedDialog {
        id: confirmGenerate
        theme: root.theme
        title: root.texts.generateTitle
        width: Math.min(420, root.windowWidth - 32)
        ColumnLayout {
            width: parent.width
            spacing: 16
            Text {
                Layout.fillWidth: true
                text: root.texts.generateText
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                font.family: root.theme.fontFamily
                font.pixelSize: 13
                color: root.theme.palette.text
            }
            RowLayout {
                Layout.alignment: Qt.AlignRight
                spacing: 12
                OutlinedButton {
                    objectName: "cancelGenerate"
                    theme: root.theme
                    bordered: false
                    text: root.texts.cancel
                    onClicked: confirmGenerate.close()
                }
                StadiumButton {
                    objectName: "confirmGenerate"
                    theme: root.theme
                    text: root.texts.generate
                    onClicked: {
                        confirmGenerate.close();
                        if (root.dialog.shown)
                            root.dialog.generateKey();
                    }
                }
            }
        }
    }
}
