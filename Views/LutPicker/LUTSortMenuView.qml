import QtQuick
import Velisto.UI
import Velisto.TuCommon

// The LUT group's sort button: "Sort", then the offered orders, the current
// one checked; the one-time sort and stack tip below it.
AppMenu {
    id: root
    required property var panelModel

    objectName: "lutSortMenu"
    contents: [{ kind: "item", id: "sortHeading", text: panelModel.heading }].concat(
                  panelModel.options.map(option => ({ kind: "item", id: option.id, text: option.title })))
    selectedID: panelModel.selectedId
    implicitWidth: 30
    implicitHeight: 30
    Accessible.name: panelModel.heading
    label: Component {
        Item {
            Icon { anchors.centerIn: parent; name: "arrow.up.arrow.down"; size: 12; color: "white" }
        }
    }
    onItemSelected: (item) => {
        if (item.id !== "sortHeading")
            root.panelModel.choose(item.id)
        root.close()
    }

    TipPopover {
        tips: root.panelModel.tips
        tip: root.panelModel.tip
        anchorItem: root
        arrowEdge: "top"
        onDismissRequested: root.panelModel.tipDismissed()
    }
}
