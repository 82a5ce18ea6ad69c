import QtQuick
import Tickvale.Ui

// A text of the window: in the palette's font and text colour, and plain, since what it shows
// may be the user's own words.
Text {
    required property WindowTheme theme

    font.family: theme.fontFamily
    color: theme.palette.text
    textFormat: Text.PlainText
}
