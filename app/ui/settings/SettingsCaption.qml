import QtQuick
import QtQuick.Layouts
import Tickvale.Ui

// A small muted line of the settings: a field's label, a hint, a help text.
ThemedText {
    Layout.fillWidth: true
    wrapMode: Text.Wrap
    font.pixelSize: 12
    color: theme.palette.textMuted
}
