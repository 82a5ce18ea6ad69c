import QtQuick
import Tickvale.Ui

// Plays a card's way out once it is given an exit kind ("complete", "delete" or "remove"):
// after the kind's delay it fades, slides sideways and collapses to nothing from the bottom up,
// so the cards below close the gap. Taking the kind away cancels it and restores the card.
Item {
    id: root

    default property alias content: holder.data
    property string kind: ""
    // Eased progress of the exit, 0 … 1.
    property real progress: 0

    readonly property real contentHeight: holder.childrenRect.height

    implicitWidth: holder.childrenRect.width
    implicitHeight: contentHeight * (1 - progress)
    clip: progress > 0

    Item {
        id: holder
        width: root.width
        height: root.contentHeight
        opacity: 1 - root.progress
        transform: Translate {
            x: root.progress * Motion.exitShift(root.kind) * root.width
        }
    }

    SequentialAnimation {
        id: exitRun
        // The wait holds progress at 0 rather than pausing: Qt times a lone pause with the wall
        // clock instead of the animation clock that drives everything else.
        NumberAnimation {
            target: root
            property: "progress"
            from: 0
            to: 0
            duration: Motion.exitDelay(root.kind)
        }
        NumberAnimation {
            target: root
            property: "progress"
            from: 0
            to: 1
            duration: 320 * Motion.durationFactor
            easing: Motion.easeInCubic
        }
    }

    function follow(): void {
        exitRun.stop();
        root.progress = 0;
        if (root.kind !== "")
            exitRun.start();
    }

    onKindChanged: follow()
    Component.onCompleted: follow()
}
