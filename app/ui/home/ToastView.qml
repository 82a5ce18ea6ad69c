import QtQuick
import Tickvale.Ui

// The toast at the top of the window: a pill with the toast's icon in its colour and one line of
// text. Each toast is a pill of its own: a new one drops in from above while the one it replaces
// fades away. Clicks pass through it.
Item {
    id: root

    required property ToastFeed toast
    required property WindowTheme theme
    // The pill of the toast on screen; null while there is none. Loosely typed: a pill made from
    // a Component does not cast to its inline component's type on this Qt.
    property var current: null

    component ToastPill: Item {
        id: pill

        required property WindowTheme theme
        required property int seq
        required property string text
        required property int glyph
        required property color tone
        // Eased progress of the entrance; it passes 1 briefly on the overshoot.
        property real entrance: 0
        property real iconGrowth: 0.4
        // 1 until the pill leaves, then down to 0.
        property real presence: 1

        function leave(): void {
            entering.stop();
            growing.stop();
            leaving.start();
        }

        // Read out by screen readers as it appears.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: pill.text
        width: parent ? parent.width : 0
        // One line as a pill; a longer message (an import's summary) grows by its lines.
        height: Math.max(40, label.height + 16)
        opacity: Math.max(0, Math.min(1, entrance)) * presence
        scale: 0.85 + 0.15 * entrance
        transform: Translate { y: -(1 - pill.entrance) * 0.6 * pill.height }

        RoundedBox {
            anchors.centerIn: parent
            width: Math.min(pill.width, row.implicitWidth + 24)
            height: pill.height
            radius: 20
            fillFrom: pill.theme.palette.card
            borderColor: Qt.rgba(pill.tone.r, pill.tone.g, pill.tone.b, 0.35)
            borderWidth: pill.theme.palette.borderWidth
            shadows: [
                { color: Qt.rgba(pill.tone.r, pill.tone.g, pill.tone.b, 0.25), offsetX: 0, offsetY: 0, blur: 16 },
                pill.theme.palette.raisedShadows.length > 0 ? pill.theme.palette.raisedShadows[0] : null
            ]

            Row {
                id: row
                x: 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8

                Rectangle {
                    objectName: "toastIcon"
                    width: 24
                    height: 24
                    radius: 12
                    color: pill.tone
                    scale: pill.iconGrowth
                    LineIcon {
                        anchors.centerIn: parent
                        width: 16
                        height: 16
                        glyph: pill.glyph
                        color: "white"
                    }
                }
                Text {
                    id: label
                    anchors.verticalCenter: parent.verticalCenter
                    // The pill holds the whole line unless the window is too narrow for it; then
                    // the text wraps.
                    width: Math.min(implicitWidth, pill.width - 24 - 24 - row.spacing)
                    text: pill.text
                    textFormat: Text.PlainText
                    wrapMode: Text.Wrap
                    maximumLineCount: 5
                    elide: Text.ElideRight
                    font.family: pill.theme.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                    color: pill.theme.palette.text
                }
            }
        }

        NumberAnimation {
            id: entering
            target: pill
            property: "entrance"
            from: 0
            to: 1
            duration: 260 * Motion.durationFactor
            easing: Motion.easeOutBack
            running: true
        }
        NumberAnimation {
            id: growing
            target: pill
            property: "iconGrowth"
            from: 0.4
            to: 1
            duration: 520 * Motion.durationFactor
            easing: Motion.elasticOut
            running: true
        }
        SequentialAnimation {
            id: leaving
            NumberAnimation {
                target: pill
                property: "presence"
                to: 0
                duration: 200 * Motion.durationFactor
                easing: Motion.easeInCubic
            }
            ScriptAction { script: pill.destroy() }
        }
    }

    Component {
        id: pillComponent
        ToastPill {}
    }

    function follow(): void {
        if (root.current && (!root.toast.shown || root.current.seq !== root.toast.seq)) {
            root.current.leave();
            root.current = null;
        }
        if (!root.toast.shown || root.current)
            return;
        root.current = pillComponent.createObject(root, {
            theme: root.theme,
            seq: root.toast.seq,
            text: root.toast.text,
            glyph: root.toast.glyph,
            tone: root.toast.tone === "success" ? root.theme.palette.success
                  : root.toast.tone === "danger" ? root.theme.palette.danger : root.theme.palette.accent
        });
    }

    implicitHeight: 40

    Connections {
        target: root.toast
        function onChanged(): void { root.follow(); }
    }
    Component.onCompleted: follow()
}
