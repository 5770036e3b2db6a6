import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon

// The panel of one filter group: its header over one row per filter
// record, each row the panel its model names (or a placeholder).
TogglableHeaderGroupView {
    id: root
    objectName: group.groupId

    function pushEnvironment() { group.readEnvironment(root.FilterSliderEnvironment) }
    Component.onCompleted: pushEnvironment()
    Connections {
        target: root.FilterSliderEnvironment
        function onChanged() { root.pushEnvironment() }
    }

    Item {
        width: parent ? parent.width : 0
        implicitHeight: rowsColumn.implicitHeight + rowsColumn.y
        opacity: root.group.contentOpacity

        Column {
            id: rowsColumn
            y: root.group.hasHeaderArea ? 12 : 0
            width: parent.width
            spacing: 4

            Repeater {
                model: root.group.rows
                delegate: Item {
                    required property var modelData
                    width: rowsColumn.width
                    implicitHeight: modelData.isEmpty ? 0
                                    : loader.implicitHeight + modelData.topPadding + modelData.bottomPadding
                    Loader {
                        id: loader
                        y: modelData.topPadding
                        width: parent.width
                        active: !modelData.isEmpty
                        Component.onCompleted: {
                            if (modelData.isEmpty)
                                return
                            if (modelData.component.toString() !== "")
                                setSource(modelData.component, { panelModel: modelData.panelModel })
                            else
                                setSource("FilterPanelPlaceholder.qml", { text: modelData.placeholderText })
                        }
                    }
                }
            }
        }
    }
}
