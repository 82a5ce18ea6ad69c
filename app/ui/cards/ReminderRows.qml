import QtQuick
import Qt.labs.qmlmodels
import Tickvale.Ui

// The rows of the home list, one delegate per kind of row the list model gives. Each reads the
// list it sits in for the theme and the screen.
DelegateChooser {
    role: "kind"

    DelegateChoice {
        roleValue: HomeRows.CreatedBanner
        CreatedBanner {
            readonly property ReminderList list: ListView.view as ReminderList
            width: list.width
            theme: list.theme
            creation: list.home.creation
            closeLabel: list.home.closeLabel
        }
    }
    DelegateChoice {
        roleValue: HomeRows.UpdateBanner
        UpdateBanner {
            readonly property ReminderList list: ListView.view as ReminderList
            width: list.width
            theme: list.theme
            screen: list.home
        }
    }
    DelegateChoice {
        roleValue: HomeRows.Heading
        GroupHeading {
            readonly property ReminderList list: ListView.view as ReminderList
            width: list.width
            theme: list.theme
        }
    }
    DelegateChoice {
        roleValue: HomeRows.Card
        ReminderCard {
            readonly property ReminderList list: ListView.view as ReminderList
            width: list.width
            theme: list.theme
            screen: list.home
        }
    }
    DelegateChoice {
        roleValue: HomeRows.Empty
        EmptyBlock {
            readonly property ReminderList list: ListView.view as ReminderList
            required property string text
            width: list.width
            message: text
            theme: list.theme
            glyph: list.home.emptyGlyph
            prompts: list.home.tab === "active" ? list.home.samplePrompts : []
            onPromptChosen: prompt => list.home.insertSamplePrompt(prompt)
        }
    }
    DelegateChoice {
        roleValue: HomeRows.ClearTrash
        Item {
            id: clearRow
            readonly property ReminderList list: ListView.view as ReminderList
            required property string text
            width: list.width
            implicitHeight: clearButton.implicitHeight + 8
            OutlinedButton {
                id: clearButton
                anchors.right: parent.right
                theme: clearRow.list.theme
                bordered: false
                text: clearRow.text
                textColor: clearRow.list.theme.palette.danger
                onClicked: clearRow.list.home.actions.clearTrash()
            }
        }
    }
}
