import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Dashboard
import Velisto.Telemetry
import Velisto.Luts
import Velisto.LUTGallery

// The older home screen: the title with the settings button, the two ways
// to start (a new edit, a new LUT) and the LUT gallery card.
Rectangle {
    id: root
    required property MainDashboardModel dashboard
    required property DeviceTraits deviceTraits
    // Where the screen view is recorded; none records nothing.
    property TelemetryObject telemetry: null
    // Handed on to the editor screens.
    property TipsStore tips: null
    // The preview-photo row of the full-screen gallery; none hides it.
    property ThumbnailPickerModel thumbnailPicker: null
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

            DashboardGalleryView {
                x: Theme.padding
                width: parent.width - 2 * Theme.padding
                model: root.dashboard.lutGallery
                onImportRequested: kind => root.dashboard.requestImport(kind)
                telemetry: root.telemetry
                onGalleryRequested: root.dashboard.lutGallery.openGalleryFull()
            }
        }
    }

    // The Gallery action's full-screen gallery, built afresh at each opening.
    BottomSheet {
        id: gallerySheet
        objectName: "lutGalleryFullSheet"
        presented: root.dashboard.lutGallery.galleryFullPresented
        detents: [1.0]
        onDismissRequested: root.dashboard.lutGallery.closeGalleryFull()
        Loader {
            anchors.fill: parent
            active: gallerySheet.presented && root.dashboard.lutGallery.galleryFull !== null
            sourceComponent: LUTGalleryFull {
                model: root.dashboard.lutGallery.galleryFull
                thumbnailPicker: root.thumbnailPicker
                telemetry: root.telemetry
                onCloseRequested: root.dashboard.lutGallery.closeGalleryFull()
            }
        }
    }

    DashboardSheets { dashboard: root.dashboard; tips: root.tips }

    Loader {
        active: root.telemetry !== null
        sourceComponent: LoggedAnalytics { telemetry: root.telemetry; screenName: "DashboardView" }
    }
}
