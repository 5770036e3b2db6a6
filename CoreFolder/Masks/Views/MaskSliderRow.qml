import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI

// A slider under a header line: the title on the leading side, the value
// text on the trailing side. Its user sets up `slider` and reacts to it.
ColumnLayout {
    property alias title: titleLabel.text
    property alias valueText: valueLabel.text
    property alias slider: slider

    Layout.fillWidth: true
    spacing: 0

    RowLayout {
        Layout.fillWidth: true
        Label { id: titleLabel; font.pixelSize: Theme.captionPixelSize; color: Theme.text }
        Item { Layout.fillWidth: true }
        Label {
            id: valueLabel
            font.pixelSize: Theme.captionPixelSize
            font.family: "monospace"
            color: Theme.secondaryText
        }
    }
    Slider { id: slider; Layout.fillWidth: true }
}
