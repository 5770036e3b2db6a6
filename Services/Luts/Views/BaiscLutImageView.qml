import QtQuick
import Velisto.UI
import Velisto.Luts

// The preview of one listed LUT: the sample photo until the rendered file
// is there (tinted red after a failed render), then the file, decoded
// without a cache to fit 1280 x 720 and reloaded at every new reloadID. The
// render starts on the cell's first appearance. With `tappable` a tap
// emits `imageTapped` with the rendered file (empty before the render).
// The view model may go before the cell (a library reload replaces the
// list's models): the cell then shows nothing until it goes too.
Item {
    id: cell
    required property LutImageViewViewModel viewModel
    property bool isFit: true
    property bool tappable: false
    signal imageTapped(url lutImage)
    // Shown while there is no view model: no picture.
    property pixelBuffer noSample

    readonly property bool pictureShown: pictures.count > 0 && pictures.itemAt(0)
                                         && pictures.itemAt(0).status === Image.Ready
    readonly property int fillMode: isFit ? Image.PreserveAspectFit : Image.PreserveAspectCrop

    clip: !isFit

    BufferImage {
        objectName: "lutCellSample"
        anchors.fill: parent
        buffer: cell.viewModel ? cell.viewModel.sample : cell.noSample
        fillMode: cell.isFit ? BufferImage.PreserveAspectFit : BufferImage.PreserveAspectCrop
        visible: !cell.pictureShown
        Rectangle {
            objectName: "lutCellFailed"
            x: parent.paintedRect.x
            y: parent.paintedRect.y
            width: parent.paintedRect.width
            height: parent.paintedRect.height
            color: "red"
            opacity: 0.5
            visible: cell.viewModel ? cell.viewModel.loadFailed : false
        }
    }

    // One picture per reloadID: a new id builds a new Image, which reads the file again.
    Repeater {
        id: pictures
        model: cell.viewModel && cell.viewModel.lutImage.toString().length > 0 ? [cell.viewModel.reloadID] : []
        delegate: Image {
            objectName: "lutCellPicture"
            anchors.fill: parent
            source: cell.viewModel ? cell.viewModel.lutImage : ""
            cache: false
            asynchronous: true
            sourceSize: Qt.size(1280, 720)
            fillMode: cell.fillMode
        }
    }

    MouseArea {
        objectName: "lutCellTap"
        anchors.fill: parent
        enabled: cell.tappable
        visible: cell.tappable
        onClicked: if (cell.viewModel) cell.imageTapped(cell.viewModel.lutImage)
    }

    Component.onCompleted: viewModel.appeared()
}
