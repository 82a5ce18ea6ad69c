import QtQuick

// One emoji in colour. Qt ignores the emoji variation selector, so an emoji inside ordinary text
// may come out as a black glyph of the text font; alone in the emoji font it never does.
Text {
    property real size: 14

    font.family: "Noto Color Emoji"
    font.pixelSize: size
    textFormat: Text.PlainText
}
