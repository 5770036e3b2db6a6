import QtQuick
import Velisto.CurvesEditor

// One readout of the footer: its label and the value with two fraction
// digits in the current locale, editable when a point is selected. A typed
// value goes to `entered`; the field then shows the model's value again.
Row {
    id: root
    property string label
    property string valueText
    property bool isEnabled: true
    signal entered(string text)

    spacing: 8

    Text {
        anchors.verticalCenter: parent.verticalCenter
        text: root.label
        color: Qt.rgba(1, 1, 1, 0.7)
        font.pixelSize: 10
    }
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        implicitWidth: Math.max(field.implicitWidth, 28) + 16
        implicitHeight: field.implicitHeight + 8
        radius: 4
        color: Qt.rgba(0, 0, 0, 0.36)
        border.width: 1
        border.color: Qt.rgba(1, 1, 1, 0.2)

        TextInput {
            id: field
            objectName: root.objectName + "-field"
            anchors.centerIn: parent
            enabled: root.isEnabled
            text: root.valueText
            color: Qt.rgba(1, 1, 1, root.isEnabled ? 0.98 : 0.48)
            font.pixelSize: 10
            font.bold: true
            selectByMouse: true
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            Accessible.name: root.label
            function commit() {
                if (text !== root.valueText)
                    root.entered(text)
                text = Qt.binding(() => root.valueText)
            }
            onAccepted: focus = false
            onActiveFocusChanged: if (!activeFocus) commit()
        }
    }
}
