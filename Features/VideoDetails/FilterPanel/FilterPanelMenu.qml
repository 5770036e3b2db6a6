import QtQuick
import Velisto.FilterPanel
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon

// The LUT block's app menu: an "ellipsis" button opening the entries the
// panel builds (sync, gallery, folders with their checkmark, the folder
// submenus, the linked folders, the tutorials). A choice goes to the panel
// by the entry's position.
Item {
    id: menuButton
    required property FiltersViewModel model
    objectName: "filterPanelMenu"
    width: 20
    height: 20

    Icon { anchors.centerIn: parent; name: "ellipsis"; color: "white"; size: 18 }
    TapHandler { objectName: "filterPanelMenuButton"; onTapped: popup.opened ? popup.close() : popup.open() }

    Popup {
        id: popup
        objectName: "filterPanelMenuPopup"
        x: menuButton.width - width
        y: menuButton.height + 4
        padding: 6
        closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
        // Escape reaches it only while it holds the keyboard focus.
        focus: true
        background: Rectangle { color: "#ee2a2a2e"; radius: 12; border.color: "#33ffffff" }
        contentItem: Column {
            Repeater {
                model: menuButton.model.menuEntries
                delegate: Loader {
                    required property var modelData
                    required property int index
                    width: 260
                    sourceComponent: modelData.kind === "divider" ? dividerRow
                                   : modelData.kind === "submenu" || modelData.kind === "tutorials" ? submenuRow
                                   : itemRow
                }
            }
        }
    }

    Component {
        id: itemRow
        ItemDelegate {
            readonly property var entry: parent.modelData
            readonly property int entryIndex: parent.index
            objectName: "panelMenu_" + entry.kind + "_" + entry.id
            height: 40
            leftPadding: 12
            contentItem: Row {
                spacing: 8
                Item {
                    width: 18; height: 18
                    anchors.verticalCenter: parent.verticalCenter
                    Icon {
                        objectName: "panelMenuCheck_" + entry.id
                        anchors.centerIn: parent
                        size: 16
                        name: entry.systemImage.length > 0 ? entry.systemImage : "checkmark"
                        color: "white"
                        visible: entry.checked || entry.systemImage.length > 0
                    }
                }
                Label { text: entry.text; color: "white"; anchors.verticalCenter: parent.verticalCenter }
            }
            onClicked: {
                popup.close()
                menuButton.model.chooseEntry(entryIndex)
            }
        }
    }
    Component {
        id: submenuRow
        AppSubmenu {
            id: submenu
            readonly property int entryIndex: parent.index
            title: parent.modelData.text
            submenuID: parent.modelData.id
            contents: parent.modelData.content
            selectedID: menuButton.model.selectedFolderID
            onItemSelected: item => {
                // The submenu's own list is a popup of its own.
                for (let i = 0; i < submenu.children.length; ++i) {
                    const child = submenu.children[i]
                    if (child.item && typeof child.item.close === "function")
                        child.item.close()
                }
                popup.close()
                menuButton.model.chooseSubmenuItem(entryIndex, item)
            }
        }
    }
    Component {
        id: dividerRow
        Rectangle {
            objectName: "panelMenuDivider_" + parent.modelData.id
            height: 1
            color: "#44ffffff"
        }
    }
}
