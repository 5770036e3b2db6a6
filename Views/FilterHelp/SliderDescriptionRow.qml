import QtQuick
import Velisto.UI

// One slider of the help's "Sliders" section: its name over its explanation.
Column {
    property string title
    property string description

    spacing: 4
    Text {
        width: parent.width
        text: parent.title
        color: Theme.text
        font.pixelSize: 15
        font.weight: Font.DemiBold
        wrapMode: Text.Wrap
    }
    Text {
        width: parent.width
        text: parent.description
        color: Theme.secondaryText
        font.pixelSize: 15
        wrapMode: Text.Wrap
    }
}
