import QtQuick
import Velisto.FilterPanel
import Velisto.UI
import Velisto.EditorControls
import Velisto.TuCommon

// One titled card of the filter panel: the title always, the content only
// while `condition` holds (its component is not even made otherwise), over
// the shared glass panel background with rounded corners. A change of
// `condition` (the section menu's Hide and Show) springs the card to its
// new height and fades the content in; other size changes follow at once.
Item {
    id: card
    property bool condition: true
    property Component title
    property Component content
    // True while the card springs after a change of `condition`.
    readonly property bool springing: springWindow.running
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1): the
    // card then takes its new height at once and only the content fades.
    property bool reduceMotion: Window.window && Window.window.deviceTraits
                                ? Window.window.deviceTraits.reduceMotion : false

    implicitHeight: column.implicitHeight + 32
    height: implicitHeight
    clip: true

    // The section spring: 0.3 s with a slight bounce (about 1 % overshoot).
    Behavior on height {
        enabled: card.springing && !card.reduceMotion
        NumberAnimation { duration: 300; easing.type: Easing.OutBack; easing.overshoot: 0.8 }
    }
    onConditionChanged: springWindow.restart()
    Timer { id: springWindow; interval: 320 }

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
            opacity: active ? 1 : 0
            Behavior on opacity {
                enabled: card.springing
                NumberAnimation { duration: 300 }
            }
        }
    }
}
