import QtQuick
import QtQuick.Controls
import Velisto.UI

// A toggle drawn as its title and a check circle ("checkmark.circle.fill"
// on, "circle" off), without button chrome; a tap flips it. Assistive
// technologies read the toggle by its title and the circle by its state.
AbstractButton {
    id: toggle
    checkable: true
    padding: 4
    Accessible.name: text

    contentItem: Row {
        spacing: Theme.spacing
        Icon {
            objectName: "checkToggleIcon"
            name: toggle.checked ? "checkmark.circle.fill" : "circle"
            color: toggle.checked ? Theme.accent : Theme.secondaryText
            Accessible.ignored: false
            Accessible.role: Accessible.Graphic
            Accessible.name: toggle.checked ? qsTr("Checked") : qsTr("Unchecked")
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: toggle.text
            color: Theme.text
            font.pixelSize: Theme.bodyPixelSize
        }
    }
}
