import QtQuick
import Tickvale.Ui

// The round check box of a card. Filled while completing (success) or completed (muted); the
// ring turns red when overdue; hovering offers the check; a trashed card shows restore instead.
// A click here is the circle's alone and never also reaches the card's own click.
ClickTarget {
    id: root

    property bool completed: false
    property bool completing: false
    property bool overdue: false
    property bool inTrash: false
    required property tickvalePalette palette
    // Size of the check mark inside a filled circle, 0 … 1.
    property real checkGrowth: completed ? 1 : 0

    focusColor: palette.accent
    cursorShape: Qt.PointingHandCursor
    implicitWidth: 20
    implicitHeight: 20

    CompletionCircleLook {
        id: look
        completed: root.completed
        completing: root.completing
        overdue: root.overdue
        inTrash: root.inTrash
        hovered: root.hovered
        palette: root.palette
    }

    // A burst is built anew for every completion, so it plays from its start each time.
    property SuccessBurst burst: null
    Component {
        id: burstComponent
        SuccessBurst {
            size: 20
        }
    }
    Item {
        id: burstCentre
        anchors.centerIn: parent
    }

    Rectangle {
        id: disc
        anchors.fill: parent
        radius: width / 2
        color: look.fillColor
        border.width: 1.6
        border.color: look.ringColor
        scale: look.scale

        Behavior on color { ColorAnimation { duration: 180 * Motion.durationFactor; easing: Motion.easeOut } }
        Behavior on border.color { ColorAnimation { duration: 180 * Motion.durationFactor; easing: Motion.easeOut } }
        Behavior on scale {
            NumberAnimation {
                duration: (root.completing ? 380 : 140) * Motion.durationFactor
                easing: root.completing ? Motion.elasticOut : Motion.easeOut
            }
        }

        LineIcon {
            id: mark
            anchors.centerIn: parent
            width: 14
            height: 14
            visible: look.mark !== CompletionCircleLook.None
            glyph: look.mark === CompletionCircleLook.Restore ? LineIcon.Restore : LineIcon.Check
            color: look.markColor
            // The white check of a filled circle grows in; completed cards show it whole.
            scale: look.filled ? root.checkGrowth : 1
        }
    }

    NumberAnimation {
        id: growCheck
        target: root
        property: "checkGrowth"
        from: 0
        to: 1
        duration: 420 * Motion.durationFactor
        easing: Motion.elasticOut
    }
    onCompletingChanged: {
        if (root.burst)
            root.burst.destroy();
        root.burst = null;
        if (!root.completing)
            return;
        growCheck.restart();
        root.burst = burstComponent.createObject(burstCentre, { color: root.palette.success, x: -10, y: -10 });
    }
}
