import QtQuick
import Velisto.UI

// A tip's title (in the editor accent colour) over its message.
Column {
    required property string title
    required property string message

    spacing: 4
    Text {
        width: parent.width
        text: parent.title
        color: Theme.editorAccentColor
        font.pixelSize: Theme.bodyPixelSize
        font.bold: true
        wrapMode: Text.Wrap
    }
    Text {
        width: parent.width
        text: parent.message
        color: Theme.text
        font.pixelSize: Theme.captionPixelSize + 1
        wrapMode: Text.Wrap
    }
}
