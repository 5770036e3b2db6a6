import QtQuick
import Velisto.EditorControls
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.Luts
import Velisto.Dashboard
import Velisto.LUTGallery
import Velisto.Telemetry

// The LUT section of the older home screen: the shelf title menu, the
// linked-folder menu (Sync, Remove Linked Folder), the add-and-view menu,
// the message line and the card with the strip or the empty state. Imports
// are asked of the host (importRequested with the picker kind); the review
// of a sync and the removal alert hang on the root.
Column {
    id: view
    required property DashboardGalleryModel model
    readonly property LutGalleryViewModel gallery: model.gallery
    property TelemetryObject telemetry: null
    signal importRequested(string kind)
    signal galleryRequested()

    objectName: "dashboardGallery"
    spacing: 12
    Component.onCompleted: gallery.reload()

    Item {
        width: view.width
        height: 36
        AppMenu {
            id: titleMenu
            objectName: "galleryTitleMenu"
            anchors { left: parent.left; verticalCenter: parent.verticalCenter }
            width: Math.min(implicitWidth, view.width - trailing.width - 8)
            contents: view.model.titleMenu
            selectedID: view.model.selectedMenuID
            onItemSelected: item => { view.model.chooseMenuItem(item.id); titleMenu.close() }
            label: Component {
                Row {
                    spacing: 6
                    Icon { anchors.verticalCenter: parent.verticalCenter; name: "chevron.up.chevron.down"; size: 14; color: Theme.secondaryText }
                    Text {
                        objectName: "galleryTitle"
                        anchors.verticalCenter: parent.verticalCenter
                        text: view.model.title
                        color: "white"
                        font.pixelSize: 20
                        font.weight: Font.Bold
                        elide: Text.ElideRight
                        width: Math.min(implicitWidth, view.width - 140)
                    }
                }
            }
        }
        Row {
            id: trailing
            anchors { right: parent.right; verticalCenter: parent.verticalCenter }
            spacing: 4
            Item {
                objectName: "linkedFolderMenuButton"
                visible: view.model.hasLinkedFolderMenu
                width: 32; height: 32
                enabled: !view.model.syncing
                BusyIndicator { anchors.fill: parent; visible: view.model.syncing; running: visible }
                Icon { anchors.centerIn: parent; visible: !view.model.syncing; name: "ellipsis.circle"; size: 20; color: "white" }
                MouseArea { anchors.fill: parent; enabled: parent.enabled; onClicked: linkedMenu.open() }
                Menu {
                    id: linkedMenu
                    objectName: "linkedFolderMenu"
                    background: MenuBackground {}
                    y: parent.height
                    SymbolMenuItem {
                        objectName: "linkedFolderSync"
                        text: qsTr("Sync")
                        symbol: "arrow.triangle.2.circlepath"
                        onTriggered: view.model.requestSync()
                    }
                    SymbolMenuItem {
                        objectName: "linkedFolderRemove"
                        text: qsTr("Remove Linked Folder")
                        symbol: "trash"
                        destructive: true
                        visible: view.model.canRemoveLinkedFolder
                        height: visible ? implicitHeight : 0
                        onTriggered: view.model.askToRemoveLinkedFolder()
                    }
                }
            }
            Item {
                objectName: "galleryAddMenuButton"
                width: 32; height: 32
                Icon { anchors.centerIn: parent; name: "ellipsis"; size: 20; color: "white" }
                MouseArea { anchors.fill: parent; onClicked: addMenu.open() }
                Menu {
                    id: addMenu
                    objectName: "galleryAddMenu"
                    background: MenuBackground {}
                    y: parent.height
                    SymbolMenuItem {
                        objectName: "galleryMenuGallery"
                        text: qsTr("Gallery")
                        symbol: "photo.on.rectangle.angled"
                        onTriggered: view.galleryRequested()
                    }
                    // The split's symbol shows its state, filled while it is on.
                    SymbolMenuItem {
                        objectName: "galleryMenuSplit"
                        text: qsTr("Split")
                        symbol: view.gallery.showCursor ? "square.fill.and.line.vertical.and.square.fill"
                                                        : "square.and.line.vertical.and.square"
                        onTriggered: view.gallery.showCursor = !view.gallery.showCursor
                    }
                    MenuSeparator {}
                    MenuItem { enabled: false; text: qsTr("Add LUT") }
                    SymbolMenuItem {
                        objectName: "galleryMenuFolder"
                        text: qsTr("LUT Folder")
                        symbol: "folder"
                        onTriggered: view.importRequested("addLutFolderFromFiles")
                    }
                    SymbolMenuItem {
                        objectName: "galleryMenuCube"
                        text: qsTr("Cube LUT")
                        symbol: "cube.transparent.fill"
                        onTriggered: view.importRequested("addCubeFromFiles")
                    }
                    SymbolMenuItem {
                        objectName: "galleryMenuImageFiles"
                        text: qsTr("Image LUT - Files")
                        symbol: "square"
                        onTriggered: view.importRequested("addLutImageFromFiles")
                    }
                    SymbolMenuItem {
                        objectName: "galleryMenuImagePhotos"
                        text: qsTr("Image LUT - Photos")
                        symbol: "squareshape.split.3x3"
                        onTriggered: view.importRequested("addLutImageFromPhotos")
                    }
                }
            }
        }
    }

    Text {
        objectName: "galleryMessage"
        visible: view.model.resultMessage.length > 0
        width: view.width
        text: view.model.resultMessage
        color: Theme.secondaryText
        font.pixelSize: Theme.captionPixelSize
        font.weight: Font.DemiBold
        wrapMode: Text.WordWrap
    }

    Item {
        id: card
        objectName: "galleryCard"
        width: view.width
        height: view.model.galleryHeight(row.width) + 16
        Rectangle {
            anchors.fill: parent
            radius: 16
            color: Qt.rgba(61 / 255, 172 / 255, 247 / 255, 0.09)
            border.color: Qt.rgba(1, 1, 1, 0.03)
        }
        Flickable {
            id: row
            objectName: "galleryRow"
            visible: !view.gallery.isEmpty
            anchors { fill: parent; margins: 8 }
            contentWidth: strip.implicitWidth
            contentHeight: height
            flickableDirection: Flickable.HorizontalFlick
            clip: true
            ScrollBar.horizontal: ScrollBar {}
            LutGalleryFake {
                id: strip
                viewModel: view.gallery
                maxImageHeight: 220
                minImageHeight: 140
                containerWidth: Math.max(row.width - 16, 1)
                corners: 8
                spacing: 16
                titleHeight: 24
            }
        }
        Item {
            objectName: "NOLutsPlaceholder"
            visible: view.gallery.isEmpty
            anchors.fill: parent
            NOLutsPlaceholder {
                anchors.centerIn: parent
                subtitle: view.model.emptyStateText
            }
            Rectangle {
                objectName: "galleryEmptyAddButton"
                visible: !view.model.showsFavorites
                anchors { top: parent.top; right: parent.right }
                width: 35; height: 35
                radius: 8
                color: Theme.editorAccentColor
                Icon { anchors.centerIn: parent; name: "plus"; size: 16; color: "white" }
                MouseArea { anchors.fill: parent; onClicked: addMenu.open() }
            }
        }
    }

    // The review of a linked-folder sync: new files start chosen, vanished
    // ones unchosen.
    BottomSheet {
        id: reviewSheet
        objectName: "syncReviewSheet"
        presented: view.model.reviewPresented
        detents: [1.0]
        onDismissRequested: view.model.cancelReview()
        Loader {
            anchors.fill: parent
            active: reviewSheet.presented
            sourceComponent: LinkedLutSyncReviewView { review: view.model.review; telemetry: view.telemetry }
        }
    }

    Dialog {
        id: removalAlert
        objectName: "removeLinkedFolderAlert"
        parent: Overlay.overlay
        anchors.centerIn: parent
        // A fixed width: sized by its content the dialog loops on its own width.
        width: Math.min(300, parent ? parent.width - 2 * Theme.padding : 300)
        modal: true
        visible: view.model.removalPresented
        title: qsTr("Remove Linked Folder")
        closePolicy: Popup.NoAutoClose
        // The app's own panel: the style's shadowed one does not draw
        // without a GPU.
        background: MenuBackground { radius: 14 }
        Overlay.modal: Rectangle { color: Theme.dim }
        // The title on the panel, without the style's own band behind it.
        header: Label {
            text: removalAlert.title
            font.bold: true
            font.pixelSize: Theme.headlinePixelSize
            color: Theme.text
            wrapMode: Text.Wrap
            padding: 24
            bottomPadding: 0
        }
        Label { text: view.model.removalMessage; wrapMode: Text.WordWrap; width: removalAlert.availableWidth }
        footer: DialogButtonBox {
            background: null
            Button {
                objectName: "removeLinkedFolderCancel"
                text: qsTr("Cancel")
                DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
                onClicked: view.model.cancelRemoval()
            }
            Button {
                objectName: "removeLinkedFolderConfirm"
                text: qsTr("Remove")
                DialogButtonBox.buttonRole: DialogButtonBox.DestructiveRole
                onClicked: view.model.confirmRemoval()
            }
        }
    }
}
