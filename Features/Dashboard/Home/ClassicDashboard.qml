import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Dashboard

// The older home screen: the title with the settings button, the two ways
// to start (a new edit, a new LUT) and the shelf of the user's LUTs.
Rectangle {
    id: root
    required property MainDashboardModel dashboard
    required property DeviceTraits deviceTraits
    // Handed on to the editor screens.
    property TipsStore tips: null
    signal settingsRequested()

    color: "black"

    Flickable {
        anchors.fill: parent
        contentHeight: content.implicitHeight
        Column {
            id: content
            width: parent.width
            spacing: 20
            topPadding: 12

            Item {
                width: parent.width
                height: 48
                Text {
                    objectName: "dashboardTitle"
                    anchors { left: parent.left; leftMargin: Theme.padding; verticalCenter: parent.verticalCenter }
                    text: qsTr("Velisto")
                    color: "white"
                    font.pixelSize: 34
                    font.weight: Font.Bold
                }
                Button {
                    objectName: "dashboardSettingsButton"
                    anchors { right: parent.right; rightMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
                    flat: true
                    contentItem: Icon { name: "gearshape.fill"; size: 24; color: "white" }
                    Accessible.name: qsTr("Settings")
                    onClicked: root.settingsRequested()
                }
            }

            Row {
                x: Theme.padding
                spacing: 12
                Repeater {
                    model: [
                        { name: "newEditButton", title: qsTr("New Edit"), icon: "photo.artframe", luts: false },
                        { name: "addLutButton", title: qsTr("Add LUT"), icon: "cube.transparent.fill", luts: true }
                    ]
                    delegate: Button {
                        id: startButton
                        required property var modelData
                        objectName: modelData.name
                        width: (root.width - 2 * Theme.padding - 12) / 2
                        height: 110
                        background: Rectangle { radius: 16; color: Qt.rgba(1, 1, 1, 0.08) }
                        contentItem: Column {
                            spacing: 10
                            topPadding: 20
                            Icon { anchors.horizontalCenter: parent.horizontalCenter; name: startButton.modelData.icon; size: 30; color: "white" }
                            Text {
                                anchors.horizontalCenter: parent.horizontalCenter
                                text: startButton.modelData.title
                                color: "white"
                                font.pixelSize: Theme.headlinePixelSize
                                font.weight: Font.DemiBold
                            }
                        }
                        onClicked: root.dashboard.presentAddMenu(modelData.luts)
                    }
                }
            }

            Item {
                width: parent.width
                height: 28
                Text {
                    anchors { left: parent.left; leftMargin: Theme.padding; verticalCenter: parent.verticalCenter }
                    text: qsTr("My LUTs")
                    color: "white"
                    font.pixelSize: 20
                    font.weight: Font.Bold
                }
                Button {
                    objectName: "lutGalleryButton"
                    anchors { right: parent.right; rightMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
                    flat: true
                    text: qsTr("Gallery")
                    onClicked: galleryPlaceholder.open()
                }
            }

            ListView {
                id: shelf
                objectName: "lutShelf"
                x: Theme.padding
                width: parent.width - Theme.padding
                height: 120
                orientation: ListView.Horizontal
                spacing: 10
                clip: true
                visible: count > 0
                model: root.dashboard.shelfLuts
                delegate: Rectangle {
                    required property string modelData
                    objectName: "shelfLut_" + modelData
                    width: 96; height: 120; radius: 12
                    color: Qt.rgba(1, 1, 1, 0.08)
                    Icon { anchors.centerIn: parent; anchors.verticalCenterOffset: -12; name: "cube.transparent.fill"; size: 32; color: Theme.editorAccentColor }
                    Text {
                        anchors { bottom: parent.bottom; bottomMargin: 10; horizontalCenter: parent.horizontalCenter }
                        width: parent.width - 12
                        horizontalAlignment: Text.AlignHCenter
                        elide: Text.ElideRight
                        text: parent.modelData
                        color: "white"
                        font.pixelSize: Theme.captionPixelSize
                    }
                }
            }
            Text {
                objectName: "NOLutsPlaceholder"
                visible: shelf.count === 0
                x: Theme.padding
                width: parent.width - 2 * Theme.padding
                wrapMode: Text.WordWrap
                text: qsTr("No LUTs yet. Add a cube file or a LUT image to see it here.")
                color: Theme.secondaryText
                font.pixelSize: Theme.bodyPixelSize
            }
        }
    }

    Popup {
        id: galleryPlaceholder
        objectName: "lutGalleryFullPlaceholder"
        parent: Overlay.overlay
        anchors.centerIn: parent
        modal: true
        Text { text: qsTr("The full LUT gallery (LUTGalleryFull) arrives here"); color: "white" }
    }

    DashboardSheets { dashboard: root.dashboard; tips: root.tips }
}
