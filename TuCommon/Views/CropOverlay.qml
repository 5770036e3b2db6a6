import QtQuick
import Velisto.UI
import Velisto.TuCommon

// The crop box over the image: the image fitted, then flipped, zoomed,
// straightened and moved as the view model says, the area outside the box
// dimmed, a rule-of-thirds grid, and handles that send drags (in displayed,
// normalised units) to the view model. Handles are numbered like the view
// model's CropHandle.
Item {
    id: overlay
    required property CropEditorViewModel viewModel

    readonly property rect imageRect: image.paintedRect
    readonly property rect box: Qt.rect(imageRect.x + viewModel.displayRect.x * imageRect.width,
                                        imageRect.y + viewModel.displayRect.y * imageRect.height,
                                        viewModel.displayRect.width * imageRect.width,
                                        viewModel.displayRect.height * imageRect.height)
    // Where handle i sits on the box, as (column, row) in -1...1; the last is the body.
    readonly property var handlePlaces: [[-1, -1], [0, -1], [1, -1], [1, 0], [1, 1], [0, 1], [-1, 1], [-1, 0]]
    readonly property int bodyHandle: 8

    Binding {
        target: overlay.viewModel
        property: "imageViewSize"
        value: Qt.size(overlay.imageRect.width, overlay.imageRect.height)
    }

    // The picture, clipped to the overlay: flipped and zoomed about its
    // centre, turned there, then moved to where the view model puts it.
    Item {
        anchors.fill: parent
        clip: true

        Item {
            id: imageLayer
            anchors.fill: parent
            transform: [
                Scale {
                    origin.x: overlay.imageRect.x + overlay.imageRect.width / 2
                    origin.y: overlay.imageRect.y + overlay.imageRect.height / 2
                    xScale: (overlay.viewModel.flippedHorizontally ? -1 : 1) * overlay.viewModel.pictureZoom
                    yScale: (overlay.viewModel.flippedVertically ? -1 : 1) * overlay.viewModel.pictureZoom
                },
                Rotation {
                    origin.x: overlay.imageRect.x + overlay.imageRect.width / 2
                    origin.y: overlay.imageRect.y + overlay.imageRect.height / 2
                    angle: overlay.viewModel.rotationDegrees
                },
                Translate {
                    x: (overlay.viewModel.pictureCentre.x - 0.5) * overlay.imageRect.width
                    y: (overlay.viewModel.pictureCentre.y - 0.5) * overlay.imageRect.height
                }
            ]
            BufferImage {
                id: image
                objectName: "cropImage"
                anchors.fill: parent
                buffer: overlay.viewModel.image
                fillMode: BufferImage.PreserveAspectFit
            }
        }
    }

    // Dimming outside the box.
    Repeater {
        model: [
            Qt.rect(0, 0, overlay.width, overlay.box.y),
            Qt.rect(0, overlay.box.y + overlay.box.height, overlay.width,
                    overlay.height - overlay.box.y - overlay.box.height),
            Qt.rect(0, overlay.box.y, overlay.box.x, overlay.box.height),
            Qt.rect(overlay.box.x + overlay.box.width, overlay.box.y,
                    overlay.width - overlay.box.x - overlay.box.width, overlay.box.height)
        ]
        Rectangle {
            required property rect modelData
            x: modelData.x; y: modelData.y; width: modelData.width; height: modelData.height
            color: "#b0000000"
        }
    }

    Rectangle {
        id: frame
        objectName: "cropBox"
        x: overlay.box.x; y: overlay.box.y; width: overlay.box.width; height: overlay.box.height
        color: "transparent"
        border.color: Theme.text
        border.width: 1

        Repeater {
            model: 2
            Rectangle {
                required property int index
                x: frame.width * (index + 1) / 3; width: 1; height: frame.height
                color: "#80ffffff"
            }
        }
        Repeater {
            model: 2
            Rectangle {
                required property int index
                y: frame.height * (index + 1) / 3; height: 1; width: frame.width
                color: "#80ffffff"
            }
        }

        MouseArea {
            objectName: "cropHandle8"
            anchors.fill: parent
            anchors.margins: 22
            preventStealing: true
            property point last
            onPressed: (mouse) => last = mapToItem(overlay, mouse.x, mouse.y)
            onPositionChanged: (mouse) => {
                const p = mapToItem(overlay, mouse.x, mouse.y)
                overlay.viewModel.dragHandle(overlay.bodyHandle, (p.x - last.x) / overlay.imageRect.width,
                                             (p.y - last.y) / overlay.imageRect.height)
                last = p
            }
        }
    }

    Repeater {
        model: overlay.handlePlaces.length
        Item {
            id: handle
            required property int index
            readonly property int column: overlay.handlePlaces[index][0]
            readonly property int row: overlay.handlePlaces[index][1]
            readonly property bool corner: column !== 0 && row !== 0

            objectName: "cropHandle" + index
            width: 44
            height: 44
            x: overlay.box.x + (column + 1) / 2 * overlay.box.width - width / 2
            y: overlay.box.y + (row + 1) / 2 * overlay.box.height - height / 2

            // Corner marks: an L along the two edges; edge marks: a short bar.
            Rectangle {
                x: handle.column < 0 ? 22 - 2 : (handle.column > 0 ? 22 - (handle.corner ? 18 : 2) : 22 - 12)
                y: handle.row < 0 ? 22 - 2 : (handle.row > 0 ? 22 - 2 : 22 - 12)
                width: handle.column === 0 ? 24 : (handle.corner ? 20 : 4)
                height: handle.column === 0 ? 4 : (handle.corner ? 4 : 24)
                color: Theme.text
                visible: handle.corner || handle.column === 0 || handle.row === 0
            }
            Rectangle {
                visible: handle.corner
                x: handle.column < 0 ? 20 : 20
                y: handle.row < 0 ? 20 : 22 - 16
                width: 4
                height: 18
                color: Theme.text
            }

            MouseArea {
                anchors.fill: parent
                preventStealing: true
                property point last
                onPressed: (mouse) => last = mapToItem(overlay, mouse.x, mouse.y)
                onPositionChanged: (mouse) => {
                    const p = mapToItem(overlay, mouse.x, mouse.y)
                    overlay.viewModel.dragHandle(handle.index, (p.x - last.x) / overlay.imageRect.width,
                                                 (p.y - last.y) / overlay.imageRect.height)
                    last = p
                }
            }
        }
    }
}
