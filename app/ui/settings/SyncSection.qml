import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// Sync between devices: the switch and its status line, the server's address, the key with its
// warning, and generating, copying and trying the key; a key in use is replaced only once the
// user has confirmed it.
SettingsSection {
    id: root

    required property SettingsDialogState dialog
    readonly property var texts: dialog.texts
    // The window's width, for the confirmation's.
    required property real windowWidth

    title: texts.syncSection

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
        ThemedText {
            id: syncStatus
            objectName: "syncStatus"
            Layout.fillWidth: true
            theme: root.theme
            text: root.dialog.syncStatusText
            wrapMode: Text.Wrap
            font.pixelSize: 12
            color: root.dialog.syncStatusErrorTone ? root.theme.controls.error : root.theme.palette.textMuted
        }
    }
    SettingsCaption {
        theme: root.theme
        text: root.texts.urlLabel
    }
    ThemedTextField {
        objectName: "syncUrlField"
        Accessible.name: root.texts.urlLabel
        Layout.fillWidth: true
        theme: root.theme
        text: root.dialog.url
        inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
        onTextEdited: root.dialog.url = text
    }
    SettingsCaption {
        theme: root.theme
        text: root.texts.keyLabel
    }
    ThemedTextField {
        objectName: "syncKeyField"
        Accessible.name: root.texts.keyLabel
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
            name: root.dialog.obscureKey ? root.texts.showKey : root.texts.hideKey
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
        SettingsCaption {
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
            iconGlyph: root.dialog.keyCopied ? LineIcon.Check : -1
            text: root.dialog.keyCopied ? root.texts.copied : root.texts.copy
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
    SettingsCaption {
        theme: root.theme
        text: root.texts.syncHelp
    }

    ThemedDialog {
        id: confirmGenerate
        theme: root.theme
        title: root.texts.generateTitle
        width: Math.min(420, root.windowWidth - 32)
        ColumnLayout {
            width: parent.width
            spacing: 16
            ThemedText {
                Layout.fillWidth: true
                theme: root.theme
                text: root.texts.generateText
                wrapMode: Text.Wrap
                font.pixelSize: 13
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
