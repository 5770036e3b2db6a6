import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.Telemetry
import Velisto.LUTGallery

// The LUTs tab: the preview photo card, the library header with a linked
// folder's menu, the category chips (pinned at the top once scrolled to)
// and the grid of LUT thumbnails; a tap opens a LUT full screen. Everything
// it shows and does goes through its LUTGalleryV2ViewModel.
Rectangle {
    id: screen
    required property LUTGalleryV2ViewModel viewModel
    property TelemetryObject telemetry: null
    property bool hasSettings: false
    // The LUT shown full screen; empty while none.
    property string fullScreenPath: ""
    // `source`: the button, which the settings sheet zooms out of.
    signal settingsRequested(Item source)

    readonly property color accent: Qt.rgba(61 / 255, 172 / 255, 247 / 255, 1)
    readonly property int columns: viewModel.columnCount
    readonly property real cellWidth: (grid.width - 32 - 12 * (columns - 1)) / columns

    objectName: "lutGalleryV2"
    color: "black"

    // Each appearance loads the library again.
    onVisibleChanged: if (visible) viewModel.load()
    Component.onCompleted: if (visible) viewModel.load()

    component PhotoTile: Rectangle {
        id: tile
        property var image
        property bool selected: false
        signal tapped()
        width: 76; height: 92
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.06)
        clip: true
        BufferImage { anchors.fill: parent; buffer: tile.image; fillMode: BufferImage.PreserveAspectCrop }
        Rectangle {
            anchors.fill: parent
            radius: 10
            color: "transparent"
            border.width: tile.selected ? 2 : 1
            border.color: tile.selected ? screen.accent : Qt.rgba(1, 1, 1, 0.15)
        }
        Rectangle {
            visible: tile.selected
            anchors { top: parent.top; right: parent.right; margins: 5 }
            width: 18; height: 18; radius: 9
            color: screen.accent
            Icon { anchors.centerIn: parent; name: "checkmark"; size: 9; color: "white" }
        }
        MouseArea { anchors.fill: parent; onClicked: tile.tapped() }
    }

    component CategoryBar: Item {
        height: 56
        ListView {
            anchors { fill: parent; leftMargin: 16; rightMargin: 16 }
            orientation: ListView.Horizontal
            spacing: 10
            clip: true
            model: screen.viewModel.categories
            delegate: Item {
                id: chip
                required property var modelData
                readonly property bool selected: screen.viewModel.selectedCategoryID === modelData.id
                objectName: "lut_category_" + modelData.id
                width: chipRow.implicitWidth + 32
                height: 56
                GlassBackground {
                    anchors.centerIn: parent
                    width: parent.width
                    height: chipRow.implicitHeight + 20
                    shape: GlassBackground.Capsule
                    tint: chip.selected ? screen.accent : "transparent"
                    Behavior on tint { ColorAnimation { duration: 150 } }
                }
                Row {
                    id: chipRow
                    anchors.centerIn: parent
                    spacing: 8
                    Icon {
                        visible: chip.modelData.isFavorites
                        anchors.verticalCenter: parent.verticalCenter
                        name: "star.fill"; size: 13; color: "white"
                    }
                    Text { text: chip.modelData.name; color: "white"; font.pixelSize: 15; font.weight: Font.DemiBold }
                    Text { text: chip.modelData.count; color: Qt.rgba(1, 1, 1, 0.4); font.pixelSize: 15; font.weight: Font.DemiBold }
                }
                MouseArea { anchors.fill: parent; onClicked: screen.viewModel.selectedCategoryID = chip.modelData.id }
            }
        }
    }

    GridView {
        id: grid
        objectName: "lutGalleryGrid"
        anchors.fill: parent
        bottomMargin: 32
        // Whole-width cells; each places its card in the 16-point margins
        // with 12 points between columns.
        cellWidth: width / screen.columns
        cellHeight: screen.cellWidth / screen.viewModel.aspect + 12
        clip: true
        ScrollBar.vertical: ScrollBar {}
        // A hidden tab (the dashboard keeps it loaded) renders nothing.
        model: screen.visible ? screen.viewModel.selectedLuts : []

        header: Column {
            id: header
            readonly property real barY: barSlot.y
            width: grid.width

            Item {
                width: parent.width
                height: 52
                Row {
                    anchors { left: parent.left; leftMargin: 8; verticalCenter: parent.verticalCenter }
                    Repeater {
                        model: [
                            { raw: "grid", icon: "square.grid.2x2" },
                            { raw: "single", icon: "rectangle.grid.1x2" }
                        ]
                        delegate: Item {
                            required property var modelData
                            readonly property bool current: (screen.viewModel.layoutRaw === "single" ? "single" : "grid") === modelData.raw
                            objectName: "layoutButton_" + modelData.raw
                            width: 40; height: 40
                            Icon {
                                anchors.centerIn: parent
                                name: parent.modelData.icon + (parent.current ? ".fill" : "")
                                size: 20
                                color: parent.current ? screen.accent : Qt.rgba(1, 1, 1, 0.5)
                            }
                            MouseArea { anchors.fill: parent; onClicked: screen.viewModel.layoutRaw = parent.modelData.raw }
                        }
                    }
                }
                Text {
                    anchors.centerIn: parent
                    text: qsTr("Gallery")
                    color: "white"
                    font.pixelSize: Theme.headlinePixelSize
                    font.weight: Font.DemiBold
                }
                Item {
                    id: settingsButton
                    objectName: "gallerySettingsButton"
                    visible: screen.hasSettings
                    anchors { right: parent.right; rightMargin: 8; verticalCenter: parent.verticalCenter }
                    width: 40; height: 40
                    Icon { anchors.centerIn: parent; name: "gearshape.fill"; size: 20; color: "white" }
                    MouseArea { anchors.fill: parent; onClicked: screen.settingsRequested(settingsButton) }
                }
            }

            Item {
                width: parent.width
                height: card.height + 4
                Rectangle {
                    id: card
                    objectName: "galleryPreviewCard"
                    x: 16
                    y: 4
                    width: parent.width - 32
                    height: cardColumn.implicitHeight + 16
                    radius: 16
                    color: Qt.rgba(1, 1, 1, 0.08)
                    Column {
                        id: cardColumn
                        x: 8; y: 8
                        width: parent.width - 16
                        spacing: 14
                        Text { text: qsTr("Preview"); color: "white"; font.pixelSize: 22; font.weight: Font.Bold }
                        Row {
                            spacing: 12
                            PhotoTile {
                                objectName: "previewDemoTile"
                                image: screen.viewModel.demoImage
                                selected: !screen.viewModel.userUploadedSelected
                                onTapped: screen.viewModel.chooseDemo()
                            }
                            PhotoTile {
                                objectName: "previewUploadedTile"
                                visible: screen.viewModel.hasUploadedImage
                                image: screen.viewModel.uploadedImage
                                selected: screen.viewModel.userUploadedSelected
                                onTapped: screen.viewModel.chooseUploaded()
                            }
                            Item {
                                objectName: "previewAddTile"
                                width: 76; height: 92
                                Canvas {
                                    anchors.fill: parent
                                    onPaint: {
                                        const ctx = getContext("2d")
                                        ctx.reset()
                                        ctx.strokeStyle = Qt.rgba(1, 1, 1, 0.3)
                                        ctx.lineWidth = 1.5
                                        // Dashes of 6 points and gaps of 6: the pattern counts in line widths.
                                        ctx.setLineDash([6 / ctx.lineWidth, 6 / ctx.lineWidth])
                                        ctx.beginPath()
                                        ctx.roundedRect(0.75, 0.75, width - 1.5, height - 1.5, 10, 10)
                                        ctx.stroke()
                                    }
                                }
                                Icon { anchors.centerIn: parent; name: "plus"; size: 20; color: Qt.rgba(1, 1, 1, 0.6) }
                                MouseArea { anchors.fill: parent; onClicked: screen.viewModel.addPhoto() }
                            }
                        }
                    }
                }
            }

            Item {
                width: parent.width
                height: 22 + 36 + (screen.viewModel.syncResultMessage.length > 0 ? 4 : 16)
                Text {
                    anchors { left: parent.left; leftMargin: 16; top: parent.top; topMargin: 22 }
                    height: 36
                    verticalAlignment: Text.AlignVCenter
                    text: qsTr("Library")
                    color: "white"
                    font.pixelSize: 22
                    font.weight: Font.Bold
                }
                Item {
                    id: folderMenuButton
                    objectName: "linkedFolderMenuButton"
                    readonly property bool syncing: screen.viewModel.syncingSourceID.length > 0
                    visible: screen.viewModel.selectedSourceID.length > 0
                    enabled: !syncing
                    anchors { right: parent.right; rightMargin: 16; top: parent.top; topMargin: 24 }
                    width: 32; height: 32
                    BusyIndicator {
                        anchors.fill: parent
                        visible: screen.viewModel.syncingSourceID === screen.viewModel.selectedSourceID
                        running: visible
                    }
                    Icon {
                        anchors.centerIn: parent
                        visible: screen.viewModel.syncingSourceID !== screen.viewModel.selectedSourceID
                        name: "ellipsis.circle"; size: 20; color: "white"
                    }
                    MouseArea { anchors.fill: parent; enabled: parent.enabled; onClicked: folderMenu.open() }
                    Menu {
                        id: folderMenu
                        objectName: "linkedFolderMenu"
                        y: parent.height
                        background: Rectangle { implicitWidth: 240; color: Theme.raisedSurface; radius: 12 }
                        SymbolMenuItem {
                            objectName: "linkedFolderSync"
                            text: qsTr("Sync")
                            symbol: "arrow.triangle.2.circlepath"
                            onTriggered: screen.viewModel.syncSelectedFolder()
                        }
                        SymbolMenuItem {
                            objectName: "linkedFolderRemove"
                            text: qsTr("Remove Linked Folder")
                            symbol: "trash"
                            destructive: true
                            onTriggered: screen.viewModel.askToRemoveSelectedFolder()
                        }
                    }
                }
            }
            Text {
                objectName: "gallerySyncMessage"
                visible: screen.viewModel.syncResultMessage.length > 0
                width: parent.width
                leftPadding: 16; rightPadding: 16; bottomPadding: 12
                text: screen.viewModel.syncResultMessage
                color: Qt.rgba(1, 1, 1, 0.7)
                font.pixelSize: Theme.captionPixelSize
                font.weight: Font.DemiBold
                wrapMode: Text.WordWrap
            }
            Item { id: barSlot; width: parent.width; height: 56 }
            Item { width: parent.width; height: 10 }
        }

        delegate: Item {
            required property var modelData
            required property int index
            width: grid.cellWidth
            height: grid.cellHeight
            LUTGalleryV2Cell {
                x: 16 + (parent.index % screen.columns) * (screen.cellWidth + 12 - grid.cellWidth)
                width: screen.cellWidth
                height: screen.cellWidth / screen.viewModel.aspect
                gallery: screen.viewModel
                lutPath: parent.modelData.path
                displayName: parent.modelData.name
                isFavorited: parent.modelData.isFavorited
                canModify: parent.modelData.canModify
                aspect: screen.viewModel.aspect
                onTapped: screen.fullScreenPath = lutPath
                onFavoriteRequested: screen.viewModel.toggleFavorite(lutPath)
                onExportRequested: screen.viewModel.exportLut(lutPath)
                onRenameRequested: screen.viewModel.beginRename(lutPath)
                onDeleteRequested: screen.viewModel.beginDelete(lutPath)
            }
        }

        footer: Item {
            width: grid.width
            height: grid.count === 0 ? 160 : 0
            visible: grid.count === 0
            BusyIndicator {
                objectName: "galleryLoading"
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 48 }
                visible: screen.viewModel.isLoading
                running: visible
                opacity: 0.6
            }
            Column {
                objectName: "galleryEmpty"
                visible: !screen.viewModel.isLoading
                anchors { horizontalCenter: parent.horizontalCenter; top: parent.top; topMargin: 48 }
                spacing: 8
                Icon { anchors.horizontalCenter: parent.horizontalCenter; name: "square.stack.3d.up.slash"; size: 28; color: Qt.rgba(1, 1, 1, 0.4) }
                Text { text: qsTr("No LUTs here yet"); color: Qt.rgba(1, 1, 1, 0.5); font.pixelSize: 15 }
            }
        }
    }

    // The category bar, pinned to the top once its place scrolls past.
    CategoryBar {
        objectName: "lutCategoryBar"
        width: parent.width
        y: grid.headerItem ? Math.max(0, grid.headerItem.y + grid.headerItem.barY - grid.contentY) : 0
        Rectangle { anchors.fill: parent; color: "black"; opacity: parent.y === 0 ? 0.85 : 0; z: -1 }
    }

    Loader {
        anchors.fill: parent
        z: 20
        active: screen.fullScreenPath.length > 0
        // The full-screen view fades in and, when dismissed, fades out
        // before it goes (0.2 s each).
        sourceComponent: LUTGalleryV2FullScreen {
            id: fullScreen
            gallery: screen.viewModel
            lutPath: screen.fullScreenPath
            aspect: screen.viewModel.aspect
            opacity: 0
            Component.onCompleted: opacity = 1
            Behavior on opacity { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }
            onDismissRequested: leaving.start()
            NumberAnimation {
                id: leaving
                target: fullScreen
                property: "opacity"
                to: 0
                duration: 200
                easing.type: Easing.InOutQuad
                onFinished: screen.fullScreenPath = ""
            }
        }
    }

    PhotoPicker { controller: screen.viewModel.photoPicker }
    ShareSheet {
        service: screen.viewModel.shareService
        presented: screen.viewModel.exportPresented
        onDismissRequested: screen.viewModel.dismissExport()
    }
    LUTGalleryV2Interactions { viewModel: screen.viewModel; telemetry: screen.telemetry }

    Loader {
        active: screen.telemetry !== null
        sourceComponent: LoggedAnalytics { telemetry: screen.telemetry; screenName: "Gallery V2" }
    }
}
