import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Tickvale.Ui

// "Rename" for a card: the text pre-filled and focused; Save or Enter keeps it.
ThemedDialog {
    id: root

    required property RenameDialogState dialog

    title: dialog.title
    width: Math.min(380, root.windowWidth - 72) + leftPadding + rightPadding
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    onOpened: {
        field.text = root.dialog.initialText;
        field.forceActiveFocus();
        field.selectAll();
    }
    onClosed: root.dialog.cancel()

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
    }

    ColumnLayout {
        width: parent.width
        spacing: 14

        ThemedTextField {
            id: field
            objectName: "renameField"
            Accessible.name: root.title
            Layout.fillWidth: true
            theme: root.theme
            Keys.onReturnPressed: root.dialog.save(field.text)
            Keys.onEnterPressed: root.dialog.save(field.text)
        }
        RowLayout {
            Layout.alignment: Qt.AlignRight
            spacing: root.windowWidth >= 380 ? 16 : 4
            OutlinedButton {
                theme: root.theme
                bordered: false
                text: root.dialog.cancelLabel
                onClicked: root.close()
            }
            StadiumButton {
                objectName: "renameSave"
                theme: root.theme
                text: root.dialog.saveLabel
                onClicked: root.dialog.save(field.text)
            }
        }
    }
}
