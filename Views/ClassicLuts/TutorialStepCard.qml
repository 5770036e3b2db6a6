import QtQuick
import Velisto.ClassicLuts
import Velisto.UI

// One step of a tutorial page: its picture, scaled to fit and rounded,
// over its caption (shown as written, at most four lines).
Column {
    id: card
    property url source
    property string caption
    spacing: 4

    Rectangle {
        width: card.width
        height: picture.status === Image.Ready && picture.implicitWidth > 0
                ? card.width * picture.implicitHeight / picture.implicitWidth : card.width * 0.66
        radius: 10
        color: Qt.rgba(1, 1, 1, 0.06)
        clip: true
        Image {
            id: picture
            anchors.fill: parent
            source: card.source
            fillMode: Image.PreserveAspectFit
        }
    }
    Text {
        width: card.width
        text: card.caption
        textFormat: Text.PlainText
        color: "white"
        font.pixelSize: Theme.captionPixelSize
        font.weight: Font.Black
        wrapMode: Text.WordWrap
        maximumLineCount: 4
        horizontalAlignment: Text.AlignHCenter
    }
}
