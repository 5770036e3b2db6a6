import QtQuick
import QtQuick.Controls

// The open list of an AppMenu or an AppSubmenu. It stays open when an item
// is chosen; a press outside or Escape closes it. The click that closes a
// menu does nothing else: it would otherwise reach whatever lies under the
// pointer (a LUT applied by the same click), so the menu is modal, undimmed.
// A submenu (`nested`) is not: a press on its parent menu's rows still
// chooses them.
Popup {
    id: popup
    property var contents: []
    property string selectedID: ""
    property bool nested: false
    signal itemSelected(var item)

    padding: 6
    modal: !nested
    dim: false
    // A press on the menu's own label is outside too: it closes the menu.
    closePolicy: nested ? Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
                        : Popup.CloseOnEscape | Popup.CloseOnPressOutside
    // Escape reaches it only while it holds the keyboard focus.
    focus: true
    background: Rectangle {
        color: "#ee2a2a2e"
        radius: 12
        border.color: "#33ffffff"
    }

    contentItem: Column {
        spacing: 0
        Repeater {
            model: popup.contents
            delegate: Loader {
                required property var modelData
                width: 240
                sourceComponent: modelData.kind === "item" ? itemRow
                               : modelData.kind === "submenu" ? submenuRow
                               : modelData.kind === "heading" ? headingRow : dividerRow
            }
        }
    }

    Component {
        id: itemRow
        AppMenuItem {
            item: parent.modelData
            selectedID: popup.selectedID
            onTriggered: chosen => popup.itemSelected(chosen)
        }
    }
    Component {
        id: submenuRow
        AppSubmenu {
            title: parent.modelData.text
            submenuID: parent.modelData.id
            contents: parent.modelData.content
            selectedID: popup.selectedID
            onItemSelected: chosen => popup.itemSelected(chosen)
        }
    }
    // Text over the rows that follow: it reacts to no tap, and the menu
    // stays open.
    Component {
        id: headingRow
        Label {
            objectName: "menuHeading_" + parent.modelData.id
            text: parent.modelData.text
            color: "#99ffffff"
            font.pixelSize: 13
            font.weight: Font.DemiBold
            leftPadding: 12
            topPadding: 8
            bottomPadding: 4
        }
    }
    Component {
        id: dividerRow
        Rectangle {
            objectName: "menuDivider_" + parent.modelData.id
            height: 1
            color: "#44ffffff"
        }
    }
}
