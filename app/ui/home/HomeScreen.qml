import QtQuick
import QtQuick.Controls.Basic
import Qt.labs.qmlmodels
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
    Behavior on chromeHeight { NumberAnimation { duration: 220; easing: Motion.easeOutCubic } }
    property bool firstFrameShown: false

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

        delegate: DelegateChooser {
            role: "kind"

            DelegateChoice {
                roleValue: "createdBanner"
                CreatedBanner {
                    readonly property ReminderList list: ListView.view as ReminderList
                    width: list.width
                    theme: list.theme
                    creation: list.home.creation
                }
            }
            DelegateChoice {
                roleValue: "updateBanner"
                UpdateBanner {
                    readonly property ReminderList list: ListView.view as ReminderList
                    width: list.width
                    theme: list.theme
                    screen: list.home
                }
            }
            DelegateChoice {
                roleValue: "heading"
                GroupHeading {
                    readonly property ReminderList list: ListView.view as ReminderList
                    width: list.width
                    theme: list.theme
                }
            }
            DelegateChoice {
                roleValue: "card"
                ReminderCard {
                    readonly property ReminderList list: ListView.view as ReminderList
                    width: list.width
                    theme: list.theme
                    screen: list.home
                }
            }
            DelegateChoice {
                roleValue: "empty"
                EmptyBlock {
                    readonly property ReminderList list: ListView.view as ReminderList
                    required property string text
                    width: list.width
                    message: text
                    theme: list.theme
                    prompts: list.home.tab === "active" ? list.home.samplePrompts : []
                    onPromptChosen: prompt => list.home.insertSamplePrompt(prompt)
                }
            }
            DelegateChoice {
                roleValue: "clearTrash"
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
    }

    TabSwitcher {
        // Room for the collapsed composer between the switcher and the toolbar.
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom }
        anchors.bottomMargin: screen.chromeHeight - 40
        width: screen.columnWidth
        screen: screen.home
        theme: screen.theme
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
        anchors.fill: parent
        color: "black"
        opacity: screen.home.draftOpen ? 0.22 : 0
        visible: opacity > 0
        Behavior on opacity { NumberAnimation { duration: 440; easing: Motion.easeOutCubic } }
        TapHandler {
            onTapped: screen.home.closeDraft()
        }
    }

    // The composer enters after the first frame, transparent until then: it is built once that
    // frame is on screen, so the window appears without waiting for it. Built at once rather
    // than over several frames, so that keys typed right away find it focused.
    Loader {
        id: composerLoader
        // Named apart from the screen: inside the composer, "screen" is the composer's own.
        readonly property HomeScreenState home: screen.home
        readonly property WindowTheme theme: screen.theme
        readonly property real collapsedHeight: item ? (item as Composer).collapsedHeight : home.composerHeight
        x: (screen.width - width) / 2
        y: home.draftOpen ? 36 : screen.height - 66 - collapsedHeight
        width: screen.columnWidth
        height: home.draftOpen ? screen.height - 48 : collapsedHeight
        Behavior on y { NumberAnimation { duration: 440; easing: Motion.easeOutCubic } }
        Behavior on height { NumberAnimation { duration: 440; easing: Motion.easeOutCubic } }
        active: screen.firstFrameShown
        // qmllint disable unqualified
        sourceComponent: Composer {
            theme: composerLoader.theme
            screen: composerLoader.home
            entered: composerLoader.status === Loader.Ready
            onCollapsedHeightChanged: composerLoader.home.composerHeight = collapsedHeight
            Component.onCompleted: {
                composerLoader.home.composerHeight = collapsedHeight;
                focusField();
            }
        }
        // qmllint enable unqualified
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

    Connections {
        target: screen.home
        function onRevealRequested(id: int): void { scroller.reveal(id); }
        function onBringIntoViewRequested(id: int): void { scroller.bringIntoView(id); }
    }
    Connections {
        target: screen.Window.window
        enabled: !screen.firstFrameShown
        function onFrameSwapped(): void {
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
        anchors { horizontalCenter: parent.horizontalCenter; bottom: parent.bottom; bottomMargin: 12 }
        width: screen.columnWidth
        theme: screen.theme
        feed: screen.home.message
    }

    ToastView {
        anchors { top: parent.top; topMargin: 30; horizontalCenter: parent.horizontalCenter }
        width: Math.min(420, parent.width - 48)
        toast: screen.home.toast
        theme: screen.theme
    }
}
