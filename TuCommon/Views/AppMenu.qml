import QtQuick
import QtQuick.Controls

// A pull-down menu built from data (`contents`, as menuContentList() makes
// it): items, submenus and dividers. The item whose id equals `selectedID`
// carries a checkmark, at every depth; an empty selection marks nothing.
// Choosing an item emits `itemSelected` once and leaves the menu open: the
// owner decides what a choice does and updates `selectedID`. Items' symbol
// names are carried, never drawn.
//
//     AppMenu { title: "Folder"; contents: vm.folderMenu; selectedID: vm.folderID
//               onItemSelected: item => vm.chooseFolder(item.id) }
Item {
    id: appMenu
    property var contents: []
    property string selectedID: ""
    property string title: ""
    property Component label: defaultLabel
    readonly property bool opened: popup.opened
    signal itemSelected(var item)

    implicitWidth: labelLoader.implicitWidth
    implicitHeight: labelLoader.implicitHeight

    function open() { popup.open() }
    function close() { popup.close() }

    Component {
        id: defaultLabel
        Label {
            text: appMenu.title
            color: "white"
            font.bold: true
            padding: 8
        }
    }

    Loader {
        id: labelLoader
        anchors.fill: parent
        sourceComponent: appMenu.label
    }

    MouseArea {
        objectName: appMenu.objectName.length > 0 ? appMenu.objectName + "Label" : "appMenuLabel"
        anchors.fill: parent
        onClicked: popup.opened ? popup.close() : popup.open()
    }

    AppMenuPopup {
        id: popup
        objectName: appMenu.objectName.length > 0 ? appMenu.objectName + "Popup" : "appMenuPopup"
        y: appMenu.height
        // Kept inside the window: a menu at the trailing edge opens leftwards.
        margins: 8
        contents: appMenu.contents
        selectedID: appMenu.selectedID
        onItemSelected: item => appMenu.itemSelected(item)
    }
}
