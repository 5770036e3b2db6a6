import QtQuick
import Velisto.TuCommon
import Velisto.CurvesEditor

// The hue, saturation and luminance curves editor of one `resolveCurves`
// record: header, graph and footer over the panel's model. It always takes
// the full width of its place. Leaving the screen (closed, hidden,
// destroyed) ends a drag in progress with its one final report.
Item {
    id: root
    required property ResolveCurvesPanelModel panelModel
    readonly property ResolveCurvesPanelModel curves: panelModel

    objectName: "resolveCurvesView"
    width: parent ? parent.width : implicitWidth
    implicitWidth: 360
    implicitHeight: column.implicitHeight

    function pushEnvironment() {
        if (curves)
            curves.readEnvironment(root.FilterSliderEnvironment)
    }
    // The model may go first when its row is removed.
    function disappear() {
        if (curves)
            curves.disappeared()
    }
    Component.onCompleted: pushEnvironment()
    Component.onDestruction: disappear()
    onVisibleChanged: if (!visible) disappear()
    onEnabledChanged: if (!enabled) disappear()
    Connections {
        target: root.FilterSliderEnvironment
        function onChanged() { root.pushEnvironment() }
    }

    Column {
        id: column
        width: parent.width
        spacing: 8

        ResolveCurvesHeaderView {
            width: parent.width
            model: root.curves
            compactHorizontalPadding: 5
            compactVerticalPadding: 5
            opacity: root.curves.showsChrome ? 1 : 0.01
            Behavior on opacity { enabled: !root.curves.reduceMotion; CurvesSpring {} }
        }
        ResolveCurvesGraphView {
            width: parent.width
            model: root.curves
        }
        ResolveCurvesFooterView {
            width: parent.width
            model: root.curves
        }
    }
}
