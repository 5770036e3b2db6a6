import QtQuick
import Qt.labs.lottieqt

// The looping vector animation of LoadingView and the export sheets. The
// player draws it at the size it was made at, whatever the item's size, so
// it is scaled here to fit the room it is given, centred. It exists only
// while shown and `playing`: a screen that covers it (the editor over the
// dashboard) sets `playing` false, so an idle app draws no frames; it
// starts again from its first frame when uncovered. (The player, once
// paused, does not take up drawing again in this Qt.)
Item {
    id: area
    property url animationSource
    property bool playing: true

    Loader {
        anchors.centerIn: parent
        active: area.playing && area.visible
        sourceComponent: LottieAnimation {
            id: animation
            objectName: "loadingLottie"
            source: area.animationSource
            loops: LottieAnimation.Infinite
            autoPlay: true
            readonly property real madeWidth: implicitWidth > 0 ? implicitWidth : width
            readonly property real madeHeight: implicitHeight > 0 ? implicitHeight : height
            scale: madeWidth > 0 && madeHeight > 0 ? Math.min(1, area.width / madeWidth, area.height / madeHeight) : 1
        }
    }
}
