import QtQuick
import QtQuick.Templates as T
import Tickvale.Ui

// The whole content of the main window: the title strip over the list of the current tab, with
// the tab switcher and the bottom toolbar floating over its lower part, on the palette's
// background with its gradient painted on top.
Item {
    id: screen

    required property AppShellState shell
    required property HomeScreenState home
    required property WindowTheme theme

    readonly property real sideMargin: width >= 600 ? 20 : 12
    readonly property real columnWidth: Math.min(width, 650) - 2 * sideMargin
    readonly property real composerHeight: home.composerHeight
    // How far the chrome reaches up from the bottom: toolbar, composer and tab switcher.
    property real chromeHeight: 72 + Math.max(composerHeight, 44) + 40
    Behavior on chromeHeight { NumberAnimation { duration: 220 * Motion.durationFactor; easing: Motion.easeOutCubic } }
    property bool firstFrameShown: false
    // Read with the second frame, as the rows come: neither the rows' delegates nor the
    // controls they use are read before the first.
    readonly property Component rowDelegates: firstFrameShown
        ? Qt.createComponent("../cards/ReminderRows.qml").createObject(screen) as Component : null

    Rectangle {
        anchors.fill: parent
        color: screen.theme.palette.background
    }
    RoundedBox {
        anchors.fill: parent
        fillFrom: screen.theme.palette.backgroundGradient.from
        fillTo: screen.theme.palette.backgroundGradient.to
        diagonal: screen.theme.palette.backgroundGradient.diagonal
    }

    TitleStrip {
        id: titleStrip
        anchors { left: parent.left; right: parent.right; top: parent.top }
        title: screen.shell.title
        theme: screen.theme
    }

    // Over the list, though it comes before it in the order of Tab.
    TabSwitcher {
        z: 1
        // Room for the collapsed composer between the switcher and the toolbar.
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        anchors.bottomMargin: screen.chromeHeight - 40
        width: screen.columnWidth
        screen: screen.home
        theme: screen.theme
    }

    ReminderList {
        id: list
        anchors { top: titleStrip.bottom; bottom: parent.bottom; horizontalCenter: parent.horizontalCenter }
        width: screen.columnWidth
        topMargin: 8
        bottomMargin: Math.max(screen.composerHeight, 60) + 124
        // The rows come with the second frame: cards enter from transparent, so the first frame
        // would not show them and need not wait for them to be built.
        model: screen.firstFrameShown ? screen.home.list : null
        theme: screen.theme
        home: screen.home
        name: screen.home.sectionName

        delegate: screen.rowDelegates
        onCardFocused: id => scroller.bringIntoView(id)
    }

    // The list fades out towards the chrome floating over it.
    ListFade {
        id: fade
        listHeight: list.height
        chromeHeight: screen.chromeHeight
    }
    ShaderEffectSource {
        id: listTexture
        anchors.fill: list
        sourceItem: list
        // The list is empty in the first frame: no pass of its own until it has rows.
        live: fadeEffect.visible
        hideSource: fadeEffect.visible
        visible: false
    }
    ShaderEffect {
        id: fadeEffect
        anchors.fill: list
        visible: list.height > 0 && screen.firstFrameShown
        readonly property ShaderEffectSource source: listTexture
        readonly property real fadeInEnd: fade.fadeInEnd
        readonly property real fadeOutStart: fade.fadeOutStart
        readonly property real fadeOutEnd: fade.fadeOutEnd
        fragmentShader: "qrc:/qt/qml/Tickvale/Ui/effects/shaders/list_fade.frag.qsb"
    }

    ListScroller {
        id: scroller
        view: list
        model: screen.home.list
        composerHeight: screen.composerHeight
        durationFactor: Motion.durationFactor
    }

    // The composer enters after the first frame, transparent until then: it is built once that
    // frame is on screen, so the window appears without waiting for it. Built at once rather
    // than over several frames, so that keys typed right away find it focused, and loaded from
    // its file, so that neither it nor the toolkit's controls are read before the first frame.
    // Over the dimming of the draft, though it comes before the toolbar in the order of Tab.
    Loader {
        id: composerLoader
        z: 3
        x: (screen.width - width) / 2
        y: screen.home.draftOpen ? 36 : screen.height - 66 - screen.composerHeight
        width: screen.columnWidth
        height: screen.home.draftOpen ? screen.height - 48 : screen.composerHeight
        Behavior on y { NumberAnimation { duration: 440 * Motion.durationFactor; easing: Motion.easeOutCubic } }
        Behavior on height { NumberAnimation { duration: 440 * Motion.durationFactor; easing: Motion.easeOutCubic } }
        active: screen.firstFrameShown
        Component.onCompleted: setSource(Qt.resolvedUrl("../composer/Composer.qml"),
                                         { theme: screen.theme, screen: screen.home })
        Binding {
            when: composerLoader.item !== null
            target: composerLoader.item
            property: "entered"
            value: true
        }
    }

    BottomToolbar {
        id: toolbar
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 8 }
        width: screen.columnWidth
        theme: screen.theme
        screen: screen.home
        onSettingsClicked: screen.home.openSettings()
    }

    // Black at 22 % over everything but the composer while the draft is open; a click closes it.
    Rectangle {
        z: 2
        anchors.fill: parent
        color: "black"
        opacity: screen.home.draftOpen ? 0.22 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 440 * Motion.durationFactor; easing: Motion.easeOutCubic } }
        TapHandler {
            onTapped: screen.home.closeDraft()
        }
    }

    Shortcut {
        sequences: ["Ctrl+N"]
        onActivated: screen.home.openDraft()
    }
    Shortcut {
        sequences: ["Ctrl+F"]
        onActivated: screen.home.toggleSearch()
    }
    Shortcut {
        sequences: ["Ctrl+,"]
        onActivated: screen.home.openSettings()
    }
    // The three sections from anywhere, in the order the window shows them.
    Shortcut {
        sequences: ["Ctrl+1"]
        onActivated: screen.home.selectTab("active")
    }
    Shortcut {
        sequences: ["Ctrl+2"]
        onActivated: screen.home.selectTab("completed")
    }
    Shortcut {
        sequences: ["Ctrl+3"]
        onActivated: screen.home.showTrash()
    }

    // Where the keyboard's focus was outside the dialogs: it goes back there when a dialog
    // closes; to the list's card when it was on a card's action that has folded away since; to
    // the composer when it is gone.
    property Item focusBeforeDialog: null
    property bool focusWasInList: false
    Connections {
        target: screen.Window.window
        function onActiveFocusItemChanged(): void {
            const item = screen.Window.activeFocusItem;
            if (!ItemTree.holds(screen, item))
                return;
            screen.focusBeforeDialog = item;
            screen.focusWasInList = ItemTree.holds(list, item);
        }
    }
    Connections {
        target: screen.home
        function onFocusReturnRequested(): void {
            const item = screen.focusBeforeDialog;
            if (item && item.visible && item.enabled)
                item.forceActiveFocus(Qt.OtherFocusReason);
            else if (screen.focusWasInList)
                list.focusNearestCard();
            else
                screen.home.requestComposerFocus();
        }
    }

    Connections {
        target: screen.home
        function onRevealRequested(id: int): void { scroller.reveal(id); }
        function onBringIntoViewRequested(id: int): void { scroller.bringIntoView(id); }
    }
    // What waits for the first frame is built once that frame's signal has gone round: QML
    // handlers run before the window's other listeners, which building it here would hold up.
    Connections {
        target: screen.Window.window
        enabled: !screen.firstFrameShown
        function onFrameSwapped(): void { afterFirstFrame.start(); }
    }
    Timer {
        id: afterFirstFrame
        interval: 0
        onTriggered: {
            screen.firstFrameShown = true;
            screen.home.firstFrameShown();
        }
    }

    // The dialogs are built when they open, and loaded by address so that neither they nor the
    // controls they use are read before the first frame.
    Loader {
        active: screen.home.reschedule.shown
        Component.onCompleted: setSource(Qt.resolvedUrl("../dialogs/RescheduleDialog.qml"),
                                         { theme: screen.theme, dialog: screen.home.reschedule })
    }
    Loader {
        active: screen.home.rename.shown
        Component.onCompleted: setSource(Qt.resolvedUrl("../dialogs/RenameDialog.qml"),
                                         { theme: screen.theme, dialog: screen.home.rename })
    }
    Loader {
        active: screen.home.settingsDialog.shown
        Component.onCompleted: setSource(Qt.resolvedUrl("../settings/SettingsDialog.qml"),
                                         { theme: screen.theme, dialog: screen.home.settingsDialog })
    }

    MessageBar {
        z: 4
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
        width: screen.columnWidth
        theme: screen.theme
        feed: screen.home.message
    }

    ToastView {
        // Above an open dialog too, once the screen is in its window: the settings' calendar
        // buttons answer with a toast.
        // The linter of Qt 6.4 types the overlay as a QObject; it is the window's overlay item.
        // qmllint disable type
        parent: T.Overlay.overlay ?? screen
        // qmllint enable type
        z: 100
        anchors { top: parent.top; topMargin: 30; horizontalCenter: parent.horizontalCenter }
        width: Math.min(420, parent.width - 48)
        toast: screen.home.toast
        theme: screen.theme
    }
}
