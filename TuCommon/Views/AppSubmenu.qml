import QtQuick
import QtQuick.Controls
import Velisto.UI

// A submenu row of a data-driven menu: its text and a chevron; a tap opens
// its entries beside it, with the same selection and the same callback, so
// checkmarks and choices work at every depth.
ItemDelegate {
    id: row
    property string title: ""
    property string submenuID: ""
    property var contents: []
    property string selectedID: ""
    signal itemSelected(var item)

    objectName: "submenu_" + submenuID
    height: 40
    leftPadding: 38
    contentItem: Row {
        spacing: 8
        Label {
            text: row.title
            color: "white"
            anchors.verticalCenter: parent.verticalCenter
        }
        Icon {
            name: "chevron.right"
            color: "#aaffffff"
            size: 12
            anchors.verticalCenter: parent.verticalCenter
        }
    }
    onClicked: {
        const popup = popupLoader.item
        if (popup)
            popup.opened ? popup.close() : popup.open()
    }

    // Loaded by URL: the popup lists submenus again, and QML types may not
    // name each other in a cycle.
    Loader {
        id: popupLoader
        source: Qt.resolvedUrl("AppMenuPopup.qml")
        onLoaded: {
            item.nested = true
            item.objectName = Qt.binding(() => "submenuPopup_" + row.submenuID)
            item.x = 24
            item.y = Qt.binding(() => row.height)
            item.contents = Qt.binding(() => row.contents)
            item.selectedID = Qt.binding(() => row.selectedID)
            item.itemSelected.connect(chosen => row.itemSelected(chosen))
        }
    }
}
