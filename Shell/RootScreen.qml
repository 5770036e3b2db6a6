import QtQuick
import Velisto.UI

// The plain root screen shown until the dashboards arrive: the app's name.
Rectangle {
    color: Theme.background

    Column {
        anchors.centerIn: parent
        spacing: Theme.spacing

        Text {
            objectName: "rootTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Velisto"
            color: Theme.text
            font.pixelSize: 34
            font.weight: Font.Bold
        }
        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            text: qsTr("Colour grading for photos and videos")
            color: Theme.secondaryText
            font.pixelSize: Theme.bodyPixelSize
        }
    }
}
