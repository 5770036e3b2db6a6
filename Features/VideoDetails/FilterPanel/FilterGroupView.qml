import QtQuick
import Velisto.FilterPanel
import Velisto.UI
import Velisto.EditorControls

// One titled card of the filter panel: the title always, the content only
// while `condition` holds (its component is not even made otherwise), over
// the shared glass panel background with rounded corners.
Item {
    id: card
    property bool condition: true
    property Component title
    property Component content

    implicitHeight: column.implicitHeight + 32

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: "transparent"
        border.color: Qt.rgba(1, 1, 1, 0.03)
        clip: true
        GlassPanelBackground { anchors.fill: parent }
    }
    Column {
        id: column
        x: 16
        y: 16
        width: card.width - 32
        spacing: 16
        Loader {
            objectName: card.objectName + "Title"
            width: column.width
            sourceComponent: card.title
        }
        Loader {
            objectName: card.objectName + "Content"
            active: card.condition
            visible: active
            width: column.width
            sourceComponent: card.content
        }
    }
}
