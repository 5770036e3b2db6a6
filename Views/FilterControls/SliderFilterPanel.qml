import QtQuick

// The panel of a plain slider filter: its one slider row.
AdjustControlItemView {
    required property var panelModel
    model: panelModel
    width: parent ? parent.width : implicitWidth
}
