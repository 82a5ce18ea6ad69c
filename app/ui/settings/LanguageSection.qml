import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// The interface language: one of three, the dialog switching with it at once.
SettingsSection {
    id: root

    required property SettingsDialogState dialog
    readonly property var texts: dialog.texts

    title: texts.languageSection

    SegmentedChoice {
        objectName: "languageChoice"
        Layout.fillWidth: true
        theme: root.theme
        choices: root.dialog.languageChoices
        current: root.dialog.lang
        onChosen: value => root.dialog.chooseLanguage(value)
    }
}
