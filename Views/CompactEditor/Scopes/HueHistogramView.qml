import QtQuick
import Velisto.Scopes

// The hue bins as coloured bars, with an optional row of hue-range chips:
// a tapped chip selects its range and dims the bars outside it. A change
// of the selection fades the whole view over 0.3 s, linearly: the bars of
// the old selection cross-fade into the new ones and the chips' rings fade.
// A fade is no movement, so reduce motion keeps it.
Column {
    id: root
    property var histogram: []
    property real barHeight: 60
    property bool canShowPicker: false
    property string selectedSection: ""
    readonly property int selectionFade: 300

    spacing: 8

    property string shownSection: ""
    onSelectedSectionChanged: {
        leaving.selectedSection = shownSection
        shownSection = selectedSection
        crossFade.restart()
    }
    ParallelAnimation {
        id: crossFade
        NumberAnimation { target: leaving; property: "opacity"; from: 1; to: 0; duration: root.selectionFade }
        NumberAnimation { target: bars; property: "opacity"; from: 0; to: 1; duration: root.selectionFade }
    }

    Item {
        width: root.width
        height: root.barHeight

        HueHistogramBars {
            id: leaving
            objectName: "hueHistogramBarsLeaving"
            anchors.fill: parent
            histogram: root.histogram
            opacity: 0
            visible: opacity > 0
        }
        HueHistogramBars {
            id: bars
            objectName: "hueHistogramBars"
            anchors.fill: parent
            histogram: root.histogram
            selectedSection: root.selectedSection
        }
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
                Behavior on border.color { ColorAnimation { duration: root.selectionFade } }

                TapHandler { onTapped: root.selectedSection = parent.modelData.name }
            }
        }
    }
}
