import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.Luts

// The sheet shown before a picture is added as a LUT: the picture, its
// name (at most 50 characters), the layout ("Square" or "Horizontal") and
// Save. Give it either `fileUrl` (an image file) or `photo` with
// `photoName`. Save emits `saved` (the host adds the LUT); the sheet
// neither closes nor stores anything. The close button emits
// `closeRequested`.
Rectangle {
    id: sheet
    property url fileUrl
    property var photo
    property string photoName: ""
    readonly property ConfirmImageLutModel model: imageLut
    signal saved(string lutType, string name, url fileUrl)
    signal closeRequested()

    objectName: "confirmImageLutView"
    color: "black"

    ConfirmImageLutModel {
        id: imageLut
        fileUrl: sheet.fileUrl
        photo: sheet.photo !== undefined ? sheet.photo : imageLut.photo
        photoName: sheet.photoName
        onSaved: (lutType, name, url) => sheet.saved(lutType, name, url)
    }

    // The accent glow behind everything, dimmed.
    Rectangle {
        anchors.fill: parent
        anchors.topMargin: 64
        anchors.bottomMargin: 64
        radius: width / 2
        color: Theme.accent
        opacity: 0.35
    }
    Rectangle { anchors.fill: parent; color: "black"; opacity: 0.7 }

    // A chosen option dips to 0.9 on a quick spring (0.15 s response, damping
    // 0.85) and, 0.3 s later, comes back on a slow, critically damped one
    // (0.5 s). With reduced motion the dip is a fade instead.
    property int bounceIndex: -1
    property bool bouncingBack: false
    readonly property bool reduceMotion: Window.window && Window.window.deviceTraits
                                         ? Window.window.deviceTraits.reduceMotion : false
    Timer {
        id: bounceBack
        interval: 300
        onTriggered: {
            sheet.bouncingBack = true
            sheet.bounceIndex = -1
        }
    }

    Column {
        anchors.fill: parent
        anchors.margins: 32
        spacing: 32

        Column {
            width: parent.width
            spacing: 16
            Item {
                width: parent.width
                height: Math.min(width, sheet.height * 0.35)
                Image {
                    objectName: "confirmImageLutFile"
                    anchors.centerIn: parent
                    width: parent.height
                    height: parent.height
                    visible: imageLut.fileUrl.toString().length > 0
                    source: imageLut.fileUrl
                    cache: false
                    fillMode: Image.PreserveAspectFit
                }
                BufferImage {
                    objectName: "confirmImageLutPhoto"
                    anchors.centerIn: parent
                    width: parent.height
                    height: parent.height
                    visible: imageLut.fileUrl.toString().length === 0
                    buffer: imageLut.photo
                    fillMode: BufferImage.PreserveAspectFit
                }
            }
            TextField {
                id: nameField
                objectName: "lutNameField"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                placeholderText: qsTr("Name the LUT")
                placeholderTextColor: "#80ffffff"
                color: "white"
                font.pixelSize: Theme.headlinePixelSize
                inputMethodHints: Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                text: imageLut.name
                onTextChanged: imageLut.name = text
            }
            TextLengthLimit { target: nameField; maxLength: 50 }
        }

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 16
            Repeater {
                model: [{title: qsTr("Square"), key: "Square", image: imageLut.squareExample},
                        {title: qsTr("Horizontal"), key: "Horizontal", image: imageLut.horizontalExample}]
                delegate: Column {
                    id: option
                    required property var modelData
                    required property int index
                    objectName: "lutTypeOption_" + modelData.key
                    spacing: 8
                    readonly property bool dipped: sheet.bounceIndex === index
                    scale: (dipped && !sheet.reduceMotion ? 0.9 : 1.0)
                           * (imageLut.selection !== -1 && imageLut.selection !== index ? 0.9 : 1.0)
                    opacity: dipped && sheet.reduceMotion ? 0.6 : 1.0
                    Behavior on scale {
                        enabled: !sheet.reduceMotion
                        NumberAnimation {
                            duration: sheet.bouncingBack ? 500 : 150
                            easing.type: sheet.bouncingBack ? Easing.OutCubic : Easing.OutBack
                            easing.overshoot: 0.6
                        }
                    }
                    Behavior on opacity { NumberAnimation { duration: sheet.bouncingBack ? 500 : 150 } }
                    Accessible.role: Accessible.Button
                    Accessible.name: modelData.title

                    Rectangle {
                        width: 80
                        height: 80
                        radius: 10
                        clip: true
                        color: "#222"
                        Image {
                            anchors.fill: parent
                            source: option.modelData.image
                            fillMode: Image.PreserveAspectFit
                        }
                        CheckToggle {
                            objectName: "lutTypeCheck_" + option.modelData.key
                            anchors.left: parent.left
                            anchors.top: parent.top
                            checked: imageLut.selection === option.index
                            enabled: false
                        }
                        MouseArea {
                            anchors.fill: parent
                            onClicked: {
                                if (imageLut.chooseLayout(option.index)) {
                                    sheet.bouncingBack = false
                                    sheet.bounceIndex = option.index
                                    bounceBack.restart()
                                }
                            }
                        }
                    }
                    Label {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: option.modelData.title
                        color: "white"
                        font.pixelSize: Theme.headlinePixelSize
                    }
                }
            }
        }

        ProminentButton {
            objectName: "lutSaveButton"
            width: parent.width
            text: qsTr("Save")
            enabled: imageLut.canSave
            onClicked: imageLut.save()
        }
    }

    ToolButton {
        objectName: "confirmImageLutClose"
        property bool closesOnEscape: true
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        contentItem: Icon { name: "xmark.circle"; size: 28; color: "white" }
        onClicked: sheet.closeRequested()
    }

    Component.onCompleted: {
        if (imageLut.prefillName())
            nameField.forceActiveFocus()
    }
}
