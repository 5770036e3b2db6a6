import QtQuick
import Velisto.Scopes

// What the histogram chip shows for the state's mode: the hue bars (60
// points, no chips), the RGB curves with guides, or the scope picture.
Item {
    id: root
    required property HistogramStateModel state

    HueHistogramView {
        objectName: "hueHistogramView"
        anchors.centerIn: parent
        width: parent.width
        visible: root.state.mode === "hue"
        histogram: root.state.hueBins
        barHeight: 60
    }
    RGBHistogramView {
        objectName: "rgbHistogramView"
        anchors.fill: parent
        visible: root.state.mode === "rgb"
        red: root.state.red
        green: root.state.green
        blue: root.state.blue
        drawAuxiliary: true
    }
    ScopeImageView {
        objectName: "scopeImageView"
        anchors.fill: parent
        visible: root.state.mode !== "hue" && root.state.mode !== "rgb"
        mode: root.state.mode
        render: root.state.scopeImage
    }
}
