import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Velisto.UI
import Velisto.TuCommon
import Velisto.DebugViews

// One option row of the sheet, laid out by its kind; every change goes to
// the view model, which owns the configuration.
Loader {
    id: loader
    required property var row
    required property AutoEditSheetViewModel viewModel

    objectName: "autoEditRow" + row.row
    // No font here has a glyph for U+F8FF: labels show the text without it.
    function shown(text) { return text.replace(/\uF8FF/g, "") }

    sourceComponent: ({
        "stepper": stepper, "toggle": toggle, "picker": picker, "caption": caption,
        "textField": textField, "firstTextField": firstText, "cornerTextField": cornerText,
        "backgroundColor": background, "tools": tools
    })[row.kind]

    Component {
        id: stepper
        RowLayout {
            Label { Layout.fillWidth: true; text: loader.row.label }
            Button {
                objectName: loader.objectName + "Minus"
                text: "\u2212"
                enabled: !loader.row.atMinimum
                onClicked: loader.viewModel.step(loader.row.row, -1)
            }
            Button {
                objectName: loader.objectName + "Plus"
                text: "+"
                enabled: !loader.row.atMaximum
                onClicked: loader.viewModel.step(loader.row.row, 1)
            }
        }
    }
    Component {
        id: toggle
        Switch {
            objectName: loader.objectName + "Switch"
            text: loader.shown(loader.row.label)
            checked: loader.row.checked
            onToggled: loader.viewModel.setChecked(loader.row.row, checked)
            LayoutMirroring.enabled: false
        }
    }
    Component {
        id: picker
        ColumnLayout {
            spacing: 4
            Label { text: loader.row.label; font.pixelSize: 12; opacity: 0.7 }
            RowLayout {
                spacing: 0
                Repeater {
                    model: loader.row.titles
                    Button {
                        required property string modelData
                        required property int index
                        objectName: loader.objectName + "Choice" + index
                        Layout.fillWidth: true
                        text: modelData
                        checkable: true
                        checked: loader.row.index === index
                        background: Rectangle {
                            radius: 6
                            color: parent.checked ? Theme.accent : Qt.rgba(0.55, 0.55, 0.58, 0.15)
                        }
                        onClicked: loader.viewModel.setPickerIndex(loader.row.row, index)
                    }
                }
            }
        }
    }
    Component {
        id: caption
        Label {
            text: loader.row.label
            font.pixelSize: 12
            opacity: 0.6
            wrapMode: Text.WordWrap
        }
    }
    Component {
        id: textField
        TextField {
            objectName: loader.objectName + "Field"
            placeholderText: loader.row.label
            text: loader.row.text
            inputMethodHints: Qt.ImhNoPredictiveText | (loader.row.capitalises ? Qt.ImhUppercaseOnly
                                                                              : Qt.ImhNoAutoUppercase)
            onTextEdited: loader.viewModel.setText(loader.row.row, text)
        }
    }
    Component {
        id: firstText
        RowLayout {
            spacing: 8
            TextField {
                objectName: "autoEditFirstText"
                Layout.fillWidth: true
                placeholderText: loader.row.label
                text: loader.row.text
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhNoAutoUppercase
                onTextEdited: loader.viewModel.setText(loader.row.row, text)
            }
            Button {
                objectName: "autoEditUseSavedTitle"
                visible: loader.viewModel.recentTitles.length > 0
                text: qsTr("Use Saved Title")
                onClicked: savedTitles.popup()
                Menu {
                    id: savedTitles
                    objectName: "autoEditSavedTitles"
                    background: MenuBackground {}
                    Repeater {
                        model: loader.viewModel.recentTitles
                        MenuItem {
                            required property string modelData
                            required property int index
                            text: modelData
                            onTriggered: loader.viewModel.useSavedTitle(index)
                        }
                    }
                }
            }
        }
    }
    Component {
        id: cornerText
        ColumnLayout {
            spacing: 4
            TextField {
                objectName: "autoEditCornerText"
                Layout.fillWidth: true
                placeholderText: loader.row.label
                text: loader.row.text
                inputMethodHints: Qt.ImhNoPredictiveText
                onTextEdited: loader.viewModel.setText(loader.row.row, text)
            }
            Button {
                objectName: "autoEditResetCornerText"
                flat: true
                font.pixelSize: 12
                text: loader.shown(loader.viewModel.resetCornerTextLabel)
                onClicked: loader.viewModel.resetCornerText()
            }
        }
    }
    Component {
        id: background
        ColumnLayout {
            spacing: 8
            RowLayout {
                Label { Layout.fillWidth: true; text: loader.row.label }
                AbstractButton {
                    objectName: "autoEditBackgroundSwatch"
                    implicitWidth: 28
                    implicitHeight: 28
                    background: Rectangle {
                        radius: 14
                        color: loader.viewModel.backgroundColor
                        border.color: "#888888"
                    }
                    onClicked: {
                        colorDialog.selectedColor = loader.viewModel.backgroundColor
                        loader.viewModel.beginPickingBackground()
                        colorDialog.open()
                    }
                }
                ColorPicker {
                    id: colorDialog
                    coordinator: loader.viewModel.colorPicker
                }
            }
            TextField {
                objectName: "autoEditBackgroundHex"
                Layout.fillWidth: true
                placeholderText: "#F5F3EF"
                text: loader.row.text
                font.family: "monospace"
                inputMethodHints: Qt.ImhNoPredictiveText | Qt.ImhUppercaseOnly
                onTextEdited: loader.viewModel.setText(loader.row.row, text)
            }
            Label {
                text: qsTr("Text colour follows the background automatically.")
                font.pixelSize: 12
                opacity: 0.6
            }
        }
    }
    Component {
        id: tools
        ColumnLayout {
            spacing: 8
            Label { text: loader.row.label; font.weight: Font.DemiBold }
            Repeater {
                model: loader.viewModel.tools
                Switch {
                    required property var modelData
                    required property int index
                    objectName: "autoEditTool" + index
                    text: modelData.title
                    checked: modelData.checked
                    onToggled: loader.viewModel.setTool(index, checked)
                }
            }
        }
    }
}
