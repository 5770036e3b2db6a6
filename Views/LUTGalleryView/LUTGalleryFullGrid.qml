import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.Luts
import Velisto.LUTGallery

// One folder's LUTs in the full-screen gallery: two columns (or one) of
// fixed width once the grid has measured itself, each a thumbnail with an
// optional before/after cursor, a menu (favourite, export) and a caption.
// A tap on a thumbnail reports it.
Item {
    id: grid
    required property LUTGalleryFullModel model
    required property var luts
    property real spacing: 16
    property real availableWidth: 0
    // The scroll view the grid lies in: a cell that is partly beyond its top
    // or bottom edge fades out and shrinks (to 0.95) as far as it is beyond.
    // With reduce motion it only fades.
    property Flickable viewport: null
    property bool reduceMotion: Window.window && Window.window.deviceTraits
                                ? Window.window.deviceTraits.reduceMotion : false
    signal selected(string path)

    // Re-read when the layout changes.
    readonly property var columns: model.onePerRow !== undefined ? model.columns(availableWidth, spacing) : null
    readonly property int columnCount: columns.count
    readonly property real columnWidth: columns.width > 0 ? columns.width
                                                          : Math.max(10, (width - spacing * (columnCount - 1)) / columnCount)

    implicitHeight: flow.implicitHeight
    onWidthChanged: if (model.widthChanged(availableWidth, width)) availableWidth = width

    Flow {
        id: flow
        width: grid.width
        spacing: grid.spacing
        Repeater {
            model: grid.luts
            delegate: Column {
                id: entry
                required property var modelData
                readonly property LutImageViewViewModel cell: grid.model.cell(modelData.path)
                readonly property bool isSelected: grid.model.selectedPath === modelData.path
                objectName: "galleryFullCell_" + modelData.name
                width: grid.columnWidth
                spacing: 6
                // How far the cell lies beyond the scroll view's edges, as a
                // fraction of its height: 0 fully inside, 1 fully outside.
                readonly property real scrollPhase: {
                    const view = grid.viewport
                    if (!view || height <= 0)
                        return 0
                    // Re-read as the view scrolls or the layout moves the cell.
                    void (view.contentY + view.height + view.contentHeight + entry.y + grid.height)
                    // Through the flow, so the cell's own shrinking does not move it.
                    const top = flow.mapToItem(view, 0, entry.y).y
                    const beyond = Math.max(-top, top + height - view.height, 0)
                    return Math.min(1, beyond / height)
                }
                opacity: isSelected ? 0 : 1 - scrollPhase
                scale: grid.reduceMotion ? 1 : 1 - 0.05 * scrollPhase

                Item {
                    width: parent.width
                    height: width * Math.max(1, grid.model.inputImage.height) / Math.max(1, grid.model.inputImage.width)
                    HSplitBasic {
                        id: split
                        anchors.fill: parent
                        showCursor: grid.model.showingCursors
                        hideLine: true
                        leftContent: Component {
                            BaiscLutImageView {
                                viewModel: entry.cell
                                isFit: true
                                tappable: true
                                onImageTapped: grid.selected(entry.modelData.path)
                            }
                        }
                        rightContent: grid.model.showingCursors ? original : null
                        Component {
                            id: original
                            BufferImage { buffer: grid.model.inputImage; fillMode: BufferImage.Stretch }
                        }
                    }
                    RoundedBorder { anchors.fill: parent; radius: 4; lineColor: Qt.rgba(1, 1, 1, 0.2) }
                    Item {
                        objectName: "galleryFullCellMenuButton"
                        anchors { top: parent.top; right: parent.right; margins: 8 }
                        width: 26; height: 26
                        Rectangle { anchors.fill: parent; radius: 13; color: Qt.rgba(0, 0, 0, 0.3) }
                        Icon { anchors.centerIn: parent; name: "ellipsis.circle"; size: 10; color: "white" }
                        MouseArea { anchors.fill: parent; onClicked: cellMenu.open() }
                        Menu {
                            id: cellMenu
                            y: parent.height
                            background: Rectangle { implicitWidth: 180; color: Theme.raisedSurface; radius: 12 }
                            SymbolMenuItem {
                                objectName: "galleryFullFavorite"
                                readonly property bool favorite: grid.model.isFavorite(entry.modelData.path)
                                text: favorite ? qsTr("Unfavorite") : qsTr("Favorite")
                                symbol: favorite ? "star.fill" : "star"
                                onTriggered: grid.model.toggleFavorite(entry.modelData.path)
                            }
                            SymbolMenuItem {
                                objectName: "galleryFullExport"
                                text: qsTr("Export")
                                symbol: "square.and.arrow.up"
                                onTriggered: grid.model.exportLut(entry.modelData.path)
                            }
                        }
                    }
                }
                Text {
                    width: parent.width
                    text: entry.modelData.name
                    color: "white"
                    font.pixelSize: Theme.captionPixelSize
                    font.weight: Font.Black
                    horizontalAlignment: Text.AlignHCenter
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 3
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
        }
    }
}
