import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tickvale.Ui

// The installed version, a check for a newer one and its outcome with the button that installs
// an offered release, and automatic checks.
SettingsSection {
    id: root

    required property SettingsDialogState dialog
    readonly property var texts: dialog.texts

    title: texts.updateSection

    RowLayout {
        Layout.fillWidth: true
        ColumnLayout {
            Layout.fillWidth: true
            spacing: 2
            ThemedText {
                objectName: "versionText"
                theme: root.theme
                text: root.dialog.versionText
                font.pixelSize: 14
                font.weight: Font.DemiBold
            }
            SettingsCaption {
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
        ThemedText {
            Layout.fillWidth: true
            theme: root.theme
            text: root.dialog.updateResult === "available" ? root.dialog.updateHeading
                  : root.dialog.updateResult === "latest" ? root.texts.latest : root.texts.checkFailed
            wrapMode: Text.Wrap
            font.pixelSize: 13
        }
        UpdateButton {
            visible: root.dialog.updateResult === "available"
            theme: root.theme
            updateState: root.dialog.updateButton
        }
    }
    SettingsCaption {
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
