import QtQuick
import QtQuick.Controls

// The open list of an AppMenu or an AppSubmenu. It stays open when an item
// is chosen; a press outside or Escape closes it.
Popup {
    id: popup
    property var contents: []
    property string selectedID: ""
    signal itemSelected(var item)

    padding: 6
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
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
