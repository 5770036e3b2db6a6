import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.Preview

// The toolbar button that switches an HDR video's preview between high and
// standard dynamic range; absent for standard-range videos.
AbstractButton {
    id: button
    required property EditorPreviewPlayer player
    objectName: "hdrToggleButton"
    visible: button.player.isHDR
    width: 30
    height: 30
    onClicked: button.player.useHDR = !button.player.useHDR
    readonly property bool usesHDR: button.player.useHDR
    onUsesHDRChanged: hdrBounce.start()
    SymbolEffect { id: hdrBounce; objectName: "hdrBounce"; target: hdrIcon }
    contentItem: Icon {
        id: hdrIcon
        name: button.player.useHDR ? "sparkles.tv" : "tv"
        size: 15
        font.bold: true
        // The accent is opaque (61, 172, 247).
        color: button.player.useHDR ? Qt.rgba(61 / 255, 172 / 255, 247 / 255, 1) : "white"
    }
}
