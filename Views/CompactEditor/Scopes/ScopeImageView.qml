import QtQuick
import Velisto.UI
import Velisto.Scopes

// The scope picture of a scope mode: a waveform or parade beside its
// labels, or the vectorscope; nothing for the histogram modes.
Item {
    id: root
    property pixelBuffer render
    property string mode: "rgb"

    readonly property bool isWaveform: mode === "luma" || mode === "rgbWaveform" || mode === "parade"

    WaveformScopeView {
        objectName: "waveformScopeView"
        anchors.fill: parent
        visible: root.isWaveform
        image: root.render
        isParade: root.mode === "parade"
        gutterWidth: 20
    }
    VectorscopeScopeView {
        objectName: "vectorscopeScopeView"
        anchors.fill: parent
        visible: root.mode === "vectorscope"
        image: root.render
    }
}
