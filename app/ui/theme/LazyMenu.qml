import QtQuick

// A menu built from its own file the first time it opens, under the item that holds this
// loader: most sessions never open it, and neither it nor the toolkit's controls need load with
// the window. The menu, a ThemedMenu, opens and closes itself on toggled().
Loader {
    id: root

    // The menu's file, and the properties it is built with besides its host.
    required property url menu
    property var properties: ({})

    signal toggled()

    active: false

    function toggle(): void {
        if (!active) {
            setSource(menu, Object.assign({ host: root }, properties));
            active = true;
        }
        toggled();
    }
}
