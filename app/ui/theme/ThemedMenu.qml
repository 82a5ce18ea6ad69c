import QtQuick
import QtQuick.Controls.Basic
import Tickvale.Ui

// A pop-up menu on the card colour with a hairline border and rounded corners, raised above the
// window.
Menu {
    id: root

    required property WindowTheme theme
    // The loader that built this menu, if one did: the menu opens and closes at its word, under
    // the item that holds it.
    property LazyMenu host: null

    // A press on the button that opened the menu leaves it to that button's click, which closes
    // it: closing on the press as well would have the click open it again at once.
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside | Popup.CloseOnPressOutsideParent
    padding: 6
    // Kept inside the window, however near its edge it opens.
    margins: 8
    font.family: theme.fontFamily

    background: RoundedBox {
        implicitWidth: 200
        radius: root.theme.controls.menuRadius
        fillFrom: root.theme.controls.menuBackground
        borderColor: root.theme.controls.borderColor
        borderWidth: root.theme.controls.borderWidth
        shadows: root.theme.palette.raisedShadows
    }

    // The button the keyboard opened it from takes the focus back when it closes.
    property Item focusOnClose: null
    onClosed: {
        if (root.focusOnClose)
            root.focusOnClose.forceActiveFocus(Qt.OtherFocusReason);
        root.focusOnClose = null;
    }

    Connections {
        target: root.host
        function onToggled(): void {
            if (root.visible) {
                root.close();
                return;
            }
            root.parent = root.host.parent;
            root.focusOnClose = root.parent.activeFocus ? root.parent : null;
            root.open();
        }
    }
}
