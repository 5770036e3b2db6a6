import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.Luts

// One LutGalleryViewModel as a row of LUT cards (the caller scrolls and
// clips it): each card is the LUT's preview, split against the plain photo
// when the model shows the cursor, its title, and a menu of Favorite,
// Export, Rename (user display only) and Delete/Unfavorite. All cards share
// one size (LutGalleryViewModel.cardSize). A new model id rebuilds every
// card. The row reloads the model on its first appearance.
Item {
    id: strip
    required property LutGalleryViewModel viewModel
    property real maxImageHeight: 200
    property real minImageHeight: 80
    property real containerWidth: 0
    property real corners: 8
    property real spacing: 16
    property real titleHeight: 24

    // Recomputed whenever the list changes (it counts the cards).
    readonly property size cardSize: viewModel.items.length >= 0
                                     ? viewModel.cardSize(containerWidth, spacing, maxImageHeight, minImageHeight)
                                     : Qt.size(0, 0)

    objectName: "lutGalleryStrip"
    implicitWidth: cards.implicitWidth
    implicitHeight: cardSize.height + 16 + titleHeight

    Row {
        id: cards
        objectName: "lutGalleryCards"
        spacing: strip.spacing
        Repeater {
            // Keyed by the model's id: every reload builds the cards afresh.
            model: strip.viewModel.id.length > 0 ? strip.viewModel.items : []
            delegate: Column {
                id: card
                required property var modelData
                readonly property int row: modelData.index
                objectName: "lutCard_" + row
                spacing: 16
                width: strip.cardSize.width

                Rectangle {
                    width: strip.cardSize.width
                    height: strip.cardSize.height
                    radius: strip.corners
                    color: "transparent"
                    clip: true
                    border.color: "#33ffffff"
                    border.width: 1

                    HSplitBasic {
                        anchors.fill: parent
                        showCursor: strip.viewModel.showCursor
                        hideLine: !strip.viewModel.showCursor
                        leftContent: Component {
                            BaiscLutImageView {
                                viewModel: strip.viewModel.cellModel(card.row)
                                isFit: true
                            }
                        }
                        rightContent: strip.viewModel.showCursor ? plainPhoto : null
                    }
                    Component {
                        id: plainPhoto
                        BufferImage {
                            buffer: strip.viewModel.cellModel(card.row).sample
                            fillMode: BufferImage.PreserveAspectFit
                        }
                    }

                    // The card's menu, at its top-trailing corner.
                    Rectangle {
                        objectName: "lutCardMenuButton_" + card.row
                        anchors.right: parent.right
                        anchors.top: parent.top
                        width: 20
                        height: 20
                        color: "#ccffffff"
                        radius: 4
                        Icon {
                            anchors.centerIn: parent
                            name: "ellipsis"
                            size: 12
                            color: "black"
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                menu.entries = strip.viewModel.menuEntries(card.row)
                                menu.popup()
                            }
                        }
                        Menu {
                            id: menu
                            objectName: "lutCardMenu_" + card.row
                            background: MenuBackground {}
                            property var entries: []
                            Repeater {
                                model: menu.entries
                                delegate: MenuItem {
                                    required property var modelData
                                    objectName: "lutCardMenu_" + card.row + "_" + modelData.action
                                    text: modelData.title
                                    palette.windowText: modelData.destructive ? "red" : "white"
                                    onTriggered: strip.viewModel.menuAction(card.row, modelData.action)
                                }
                            }
                        }
                    }
                }

                Text {
                    objectName: "lutCardTitle_" + card.row
                    width: strip.cardSize.width
                    height: strip.titleHeight
                    text: card.modelData.title
                    color: "white"
                    font.pixelSize: 12
                    font.weight: Font.Black
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 3
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    maximumLineCount: 1
                }
            }
        }
    }

    LutRenameDialog { viewModel: strip.viewModel }
    ShareSheet {
        service: strip.viewModel.shareService
        presented: strip.viewModel.sharePresented
        onDismissRequested: strip.viewModel.clearExport()
    }

    Component.onCompleted: viewModel.reload()
}
