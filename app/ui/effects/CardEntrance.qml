import QtQuick
import Tickvale.Ui

// Plays once as a card appears. An ordinary card fades in and rises from 4 % of its height
// below its place; a card the user just created is there at once and pops from 94 % size.
// Whatever the fresh flag does later, the entrance has played and the card stays whole.
Item {
    id: root

    default property alias content: holder.data
    property bool fresh: false

    // Eased progress of each part of the entrance, 0 … 1. Plain values, set once when the card
    // is built: bound to the fresh flag, the end of the highlight would play the entrance backwards.
    property real fade: 0
    property real rise: 0
    property real pop: 1

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        width: root.width
        height: root.height
        opacity: root.fade
        scale: 0.94 + 0.06 * root.pop
        transform: Translate {
            y: (1 - root.rise) * root.height * 0.04
        }
    }

    ParallelAnimation {
        id: entrance
        NumberAnimation { target: root; property: "fade"; from: 0; to: 1; duration: 320 * Motion.durationFactor; easing: Motion.easeOut }
        NumberAnimation { target: root; property: "rise"; from: 0; to: 1; duration: 320 * Motion.durationFactor; easing: Motion.easeOutCubic }
    }
    NumberAnimation {
        id: freshPop
        target: root
        property: "pop"
        from: 0
        to: 1
        duration: 380 * Motion.durationFactor
        easing: Motion.easeOutBack
    }

    Component.onCompleted: {
        if (!root.fresh) {
            entrance.start();
            return;
        }
        root.fade = 1;
        root.rise = 1;
        freshPop.start();
    }
}
