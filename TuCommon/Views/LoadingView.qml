import QtQuick
import Velisto.TuCommon

// The overlay over a preview while its medium is prepared: a dark
// translucent backdrop, the looping "export_loading" animation (its
// 150-point area stays empty when the animation is missing) and "Loading
// media" with zero to three dots that change every half second. Named
// LoadingView because QtQuick has a Loader of its own.
Item {
    id: loading
    objectName: "loadingView"

    // Nothing ticks or plays while the overlay is hidden.
    LoadingDotsModel { id: model; running: loading.visible }

    // Stands in for the blur: black at 0.2 over the preview.
    Rectangle {
        objectName: "loadingBackdrop"
        anchors.fill: parent
        color: Qt.rgba(0, 0, 0, 0.2)
    }

    Column {
        anchors.centerIn: parent
        spacing: 4

        Item {
            objectName: "loadingAnimationArea"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 150
            height: 150
            // A separate file, so a machine without Qt Lottie still shows the text.
            Loader {
                objectName: "loadingAnimation"
                anchors.fill: parent
                active: loading.visible && model.animationSource.toString() !== ""
                source: "LoadingAnimation.qml"
                onLoaded: item.animationSource = model.animationSource
            }
        }
        Text {
            objectName: "loadingText"
            anchors.horizontalCenter: parent.horizontalCenter
            bottomPadding: 32
            text: qsTr("Loading media") + model.dots
            color: "white"
            font.pixelSize: 17
            font.weight: Font.Black
        }
    }
}
