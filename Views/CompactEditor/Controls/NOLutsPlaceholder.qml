import QtQuick
import Velisto.EditorControls
import Velisto.Presets

// The empty-state view of a LUT list: the slowly turning, pulsing picture
// over "Nothing here....yet 👀" and an optional subtitle.
Column {
    id: placeholder

    property string subtitle
    // The generated "empty_state" picture; a screen may show another.
    property url pictureSource: pulse.picture

    spacing: 16
    // The app window's reduce-motion setting (VELISTO_REDUCE_MOTION=1): the
    // picture then only pulses and does not turn.
    property bool reduceMotion: Window.window && Window.window.deviceTraits ? Window.window.deviceTraits.reduceMotion : false
    // Nothing moves while the placeholder is not seen.
    NoLutsPlaceholderModel { id: pulse; running: placeholder.visible }

    Item {
        width: 120; height: 120
        anchors.horizontalCenter: parent.horizontalCenter
        Image {
            id: picture
            anchors.fill: parent
            fillMode: Image.PreserveAspectFit
            source: placeholder.pictureSource
            // The pulse darkens the picture (-0.3 ... about -0.8). Over the
            // dark panels it sits on, fading the picture darkens it alike,
            // and its clear parts stay clear.
            opacity: Math.max(0, 1 + pulse.darkening)
            Behavior on opacity { NumberAnimation { duration: 5000; easing.type: Easing.InOutQuad } }
            // One turn a minute, endlessly.
            Rotating {
                objectName: "placeholderTurn"
                target: picture
                duration: 60000
                loops: Animation.Infinite
                running: placeholder.visible && !placeholder.reduceMotion
            }
        }
    }
    Column {
        spacing: 4
        anchors.horizontalCenter: parent.horizontalCenter
        Text {
            objectName: "placeholderTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Nothing here....yet 👀")
            color: "white"
            opacity: 0.7
            font.pixelSize: 17
            font.bold: true
        }
        Text {
            objectName: "placeholderSubtitle"
            visible: placeholder.subtitle !== ""
            anchors.horizontalCenter: parent.horizontalCenter
            text: placeholder.subtitle
            color: "#98989f"
            font.pixelSize: 11
            font.italic: true
        }
    }
}
