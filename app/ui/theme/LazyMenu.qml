import QtQuick
import QtQuick.Controls.Basic

// A menu built the first time it opens, under the item that holds this loader: most sessions
// never open it, and building it with the window would delay the first frame.
Loader {
    id: root

    active: false

    function toggle(): void {
        active = true;
        const menu = item as Menu;
        if (menu.visible) {
            menu.close();
            return;
        }
        menu.parent = root.parent;
        menu.open();
    }
}
