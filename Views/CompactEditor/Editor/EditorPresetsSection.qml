import QtQuick
import Velisto.EditorControls
import Velisto.TuCommon
import Velisto.Presets
import Velisto.CompactEditor

// The bottom tool bar's presets content: "Filter Presets" over the preset
// strip, on the glass panel. In the reduced (small) state the glass is
// transparent and the strip reaches 16 points below the section's bottom.
Item {
    id: root
    required property EditorPresetsSectionModel section
    // The editor's controls are in their reduced state.
    property bool isSmallState: false
    // Base padding; the content is inset by twice this.
    property real pad: 8

    implicitHeight: 2 * pad + title.implicitHeight + 8 + 120

    Component.onCompleted: root.section.appeared()
    Component.onDestruction: if (root.section) root.section.disappeared()

    GlassPanelBackground {
        anchors.fill: parent
        opacity: root.isSmallState ? 0 : 1
    }

    Column {
        anchors.fill: parent
        anchors.topMargin: 2 * root.pad
        anchors.leftMargin: 2 * root.pad
        anchors.rightMargin: 2 * root.pad
        spacing: 8

        Text {
            id: title
            objectName: "presetsSectionTitle"
            text: qsTr("Filter Presets")
            color: "white"
            font.pixelSize: 14
            font.bold: true
        }
        PresetsView {
            objectName: "presetsSectionStrip"
            viewModel: root.section.strip
            width: parent.width
            height: parent.height - title.height - parent.spacing + (root.isSmallState ? 16 : 0)
        }
    }
}
