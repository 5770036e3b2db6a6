import QtQuick
import Velisto.FilterControls

// A panel written as data: its shown elements stacked in order, each the
// view of its kind (a slider row, a chip strip, a switch row).
Column {
    id: root
    required property var panelModel

    objectName: panelModel.kind
    width: parent ? parent.width : implicitWidth
    spacing: 8

    readonly property var sources: ({
        "row": "qrc:/qt/qml/Velisto/FilterControls/AdjustControlItemView.qml",
        "chips": "qrc:/qt/qml/Velisto/FilterSliders/ChoiceChipStrip.qml",
        "switch": "qrc:/qt/qml/Velisto/FilterSliders/SwitchRow.qml"
    })

    Repeater {
        model: root.panelModel.elements
        delegate: Item {
            required property var modelData
            width: root.width
            implicitHeight: loader.item ? loader.item.implicitHeight : 0
            enabled: modelData.isEnabled
            opacity: modelData.opacity
            Loader {
                id: loader
                width: parent.width
                Component.onCompleted: setSource(root.sources[modelData.kind], { model: modelData.model })
            }
        }
    }
}
