import QtQuick
import Velisto.TuCommon

// A strip of the loudness of an audio or video file: one white bar per
// level, `viewWidth` wide and `maxHeight` x level high, touching each other
// and centred on the strip's middle line, with no background. The strip
// keeps its own view model; it starts loading when first shown and reloads
// when the file or the bar count changes.
// No screen shows a waveform yet; kept, with its test, as a shared piece.
Item {
    id: root
    required property url audioUrl
    required property int numberOfViews
    required property real maxHeight
    required property real viewWidth

    readonly property AudioWaveformViewModel viewModel: AudioWaveformViewModel {
        audioUrl: root.audioUrl
        numberOfViews: root.numberOfViews
    }

    implicitWidth: bars.width
    implicitHeight: bars.height

    ViewDidLoad {
        target: root
        onDidLoad: root.viewModel.load()
    }

    Row {
        id: bars
        objectName: "waveformBars"
        anchors.centerIn: parent
        spacing: 0

        Repeater {
            model: root.viewModel.waveForm
            delegate: Rectangle {
                required property int index
                required property real modelData
                objectName: "waveformBar" + index
                anchors.verticalCenter: parent.verticalCenter
                width: root.viewWidth
                height: Math.max(0, root.maxHeight * modelData)
                color: "white"
            }
        }
    }
}
