import QtQuick
import QtQuick.Controls
import Velisto.UI

// Holds the LUTs tab until the LUT gallery screen lands in it.
Rectangle {
    id: tab
    signal settingsRequested()
    objectName: "lutsTab"
    color: "black"
    Text {
        anchors { left: parent.left; leftMargin: Theme.padding; top: parent.top; topMargin: 12 }
        text: qsTr("LUTs")
        color: "white"
        font.pixelSize: 26
        font.weight: Font.Bold
    }
    Button {
        objectName: "lutsSettingsButton"
        anchors { right: parent.right; top: parent.top; margins: Theme.spacing }
        flat: true
        contentItem: Icon { name: "gearshape.fill"; size: 22; color: "white" }
        onClicked: tab.settingsRequested()
    }
    Text {
        objectName: "lutGalleryPlaceholder"
        anchors.centerIn: parent
        text: qsTr("LUT gallery (LUTGalleryV2) arrives here")
        color: Theme.secondaryText
        font.pixelSize: Theme.bodyPixelSize
    }
}
