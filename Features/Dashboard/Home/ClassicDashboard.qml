import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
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
    // `source`: the button, which the settings sheet zooms out of.
    signal settingsRequested(Item source)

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
                // No settings while an import runs.
                Button {
                    id: settingsButton
                    objectName: "dashboardSettingsButton"
                    visible: !root.dashboard.picker.loading
                    anchors { right: parent.right; rightMargin: Theme.spacing; verticalCenter: parent.verticalCenter }
                    flat: true
                    contentItem: Icon { name: "gearshape.fill"; size: 24; color: "white" }
                    Accessible.name: qsTr("Settings")
                    onClicked: root.settingsRequested(settingsButton)
                }
            }

            // The card of the three ways to start an edit, and the batch
            // switch under it; the LUTs are added from the gallery's menu.
            Column {
                x: Theme.padding
                width: parent.width - 2 * Theme.padding
                spacing: 0

                Item {
                    objectName: "editStartCard"
                    width: parent.width
                    height: startRow.implicitHeight + 48
                    Rectangle {
                        anchors.fill: parent
                        radius: 20
                        color: Qt.rgba(1, 1, 1, 0.1 * 0.6)
                        border.color: Qt.rgba(1, 1, 1, 0.04)
                    }
                    Row {
                        id: startRow
                        anchors.centerIn: parent
                        spacing: 32
                        Repeater {
                            model: [
                                { name: "editVideoButton", symbol: "video" },
                                { name: "editImageButton", symbol: "photo.artframe" },
                                { name: "editFilesButton", symbol: "externaldrive.badge.plus" }
                            ]
                            delegate: Button {
                                id: startButton
                                required property var modelData
                                required property int index
                                readonly property string title: root.dashboard.editStartTitles()[index]
                                objectName: modelData.name
                                Accessible.name: title
                                width: Math.min(80, (root.width - 2 * Theme.padding - 48 - 64) / 3)
                                padding: 0
                                background: null
                                contentItem: Column {
                                    id: startLabel
                                    spacing: 16
                                    Item {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        width: startButton.width
                                        height: width
                                        GlassBackground {
                                            anchors.fill: parent
                                            cornerRadius: width / 2
                                            color: Qt.rgba(1, 1, 1, 0.06)
                                        }
                                        Icon {
                                            objectName: startButton.modelData.name + "Symbol"
                                            anchors.centerIn: parent
                                            name: startButton.modelData.symbol
                                            size: 28
                                            color: "white"
                                        }
                                    }
                                    Text {
                                        anchors.horizontalCenter: parent.horizontalCenter
                                        text: startButton.title
                                        color: "white"
                                        font.pixelSize: Theme.headlinePixelSize
                                        font.weight: Font.Bold
                                    }
                                }
                                onClicked: root.dashboard.startEdit(index)
                            }
                        }
                    }
                }

                Item {
                    objectName: "classicBatchEditRow"
                    width: parent.width
                    height: batchSwitch.height
                    Row {
                        anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                        spacing: 2
                        Text {
                            anchors.verticalCenter: parent.verticalCenter
                            text: qsTr("Batch Edit")
                            color: "white"
                            font.pixelSize: Theme.captionPixelSize
                            font.weight: Font.Black
                        }
                        Switch {
                            id: batchSwitch
                            objectName: "classicBatchEditSwitch"
                            scale: 0.8
                            Accessible.name: qsTr("Batch Edit")
                            checked: root.dashboard.batchEditEnabled
                            onToggled: root.dashboard.batchEditEnabled = checked
                        }
                    }
                }
            }

            // At least 80 points between the card and the gallery.
            Item { width: 1; height: 80 - 2 * content.spacing }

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

    // The Gallery action's full-screen gallery, built afresh at each opening:
    // a cover over the whole window that only its close button leaves.
    FullScreenCover {
        id: gallerySheet
        objectName: "lutGalleryFullCover"
        presented: root.dashboard.lutGallery.galleryFullPresented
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
