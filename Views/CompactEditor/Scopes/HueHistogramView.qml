import QtQuick
import Velisto.Scopes

// The hue bins as coloured bars, with an optional row of hue-range chips:
// a tapped chip selects its range and dims the bars outside it.
Column {
    id: root
    property var histogram: []
    property real barHeight: 60
    property bool canShowPicker: false
    property string selectedSection: ""

    spacing: 8

    HueHistogramBars {
        id: bars
        objectName: "hueHistogramBars"
        width: root.width
        height: root.barHeight
        histogram: root.histogram
        selectedSection: root.selectedSection
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 3
        visible: root.canShowPicker

        Repeater {
            model: bars.sections
            delegate: Rectangle {
                required property var modelData
                objectName: "hueChip_" + modelData.name
                width: 24
                height: 24
                radius: 5
                color: modelData.color
                border.width: 2
                border.color: Qt.rgba(1, 1, 1, root.selectedSection === modelData.name ? 0.6 : 0)

                TapHandler { onTapped: root.selectedSection = parent.modelData.name }
            }
        }
    }
}
