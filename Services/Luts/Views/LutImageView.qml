import QtQuick
import Velisto.Luts

// A LUT thumbnail with its name under it: the cell of BaiscLutImageView in
// a frame with rounded corners of `radius`, and the LUT's display name.
Item {
    id: view
    required property LutImageViewViewModel viewModel
    property bool isFit: true
    property real radius: 4
    property bool tappable: false
    signal imageTapped(url lutImage)

    Column {
        anchors.fill: parent
        spacing: 8
        Rectangle {
            width: parent.width
            height: parent.height - 8 - nameLabel.height
            radius: view.radius
            color: "transparent"
            clip: true
            BaiscLutImageView {
                anchors.fill: parent
                viewModel: view.viewModel
                isFit: view.isFit
                tappable: view.tappable
                onImageTapped: url => view.imageTapped(url)
            }
        }
        Text {
            id: nameLabel
            objectName: "lutImageName"
            width: parent.width
            text: view.viewModel.title
            color: "white"
            font.pixelSize: 8
            font.weight: Font.DemiBold
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 5
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignHCenter
            maximumLineCount: 1
        }
    }
}
