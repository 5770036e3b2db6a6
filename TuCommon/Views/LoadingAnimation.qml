import QtQuick
import Qt.labs.lottieqt

// The looping vector animation of LoadingView and the export sheets. The
// player draws it at the size it was made at, whatever the item's size, so
// it is scaled here to fit the room it is given, centred.
Item {
    id: area
    property url animationSource

    LottieAnimation {
        id: animation
        objectName: "loadingLottie"
        anchors.centerIn: parent
        source: area.animationSource
        loops: LottieAnimation.Infinite
        autoPlay: true
        readonly property real madeWidth: implicitWidth > 0 ? implicitWidth : width
        readonly property real madeHeight: implicitHeight > 0 ? implicitHeight : height
        scale: madeWidth > 0 && madeHeight > 0 ? Math.min(1, area.width / madeWidth, area.height / madeHeight) : 1
    }
}
