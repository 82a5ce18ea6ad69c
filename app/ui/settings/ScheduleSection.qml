import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// When reminders come and how they sound: the tray's look, the morning and evening hours, the
// minutes for a line without a time, follow-ups and how long they stay on screen, sounds and
// start at login.
SettingsSection {
    id: root

    required property SettingsDialogState dialog
    readonly property var texts: dialog.texts
    readonly property var rows: dialog.rows
    // Narrow windows get narrower drop-downs.
    required property real windowWidth
    readonly property real hourBoxWidth: windowWidth < 480 ? 104 : 120

    title: texts.scheduleSection

    SettingsCard {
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
            boxWidth: root.hourBoxWidth
            onChosen: index => root.dialog.chooseRow("morning", index)
        }
        ChoiceRow {
            Layout.fillWidth: true
            theme: root.theme
            label: root.texts.eveningHour
            choices: root.rows.evening.choices
            currentIndex: root.rows.evening.index
            boxWidth: root.hourBoxWidth
            onChosen: index => root.dialog.chooseRow("evening", index)
        }
        ChoiceRow {
            Layout.fillWidth: true
            theme: root.theme
            label: root.texts.noTime
            choices: root.rows.noTime.choices
            currentIndex: root.rows.noTime.index
            boxWidth: root.hourBoxWidth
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
        ChoiceRow {
            objectName: "followUpsRow"
            Layout.fillWidth: true
            enabled: root.dialog.persistentNags
            theme: root.theme
            label: root.texts.followUps
            choices: root.rows.followUps.choices
            currentIndex: root.rows.followUps.index
            boxWidth: root.hourBoxWidth + 40
            onChosen: index => root.dialog.chooseRow("followUps", index)
        }
        SwitchRow {
            objectName: "keepOnScreenSwitch"
            Layout.fillWidth: true
            theme: root.theme
            label: root.texts.keepOnScreen
            checked: root.dialog.keepOnScreen
            onToggled: on => root.dialog.setKeepOnScreen(on)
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
        SettingsCaption {
            objectName: "quickAddHint"
            theme: root.theme
            text: root.texts.quickAddHint
            textFormat: Text.PlainText
        }
    }
}
