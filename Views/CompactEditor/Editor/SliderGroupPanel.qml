import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.FilterControls
import Velisto.EditorControls
import Velisto.CompactEditor

// The bottom tool bar's slider panel: the open group's controls in a
// vertical scroll view, drawn behind the bar and rising above it. Its lower
// part (as tall as the bar) lies under the bar; it ends 8 points above the
// bar's bottom edge. It writes its height and its top into the bar model.
Item {
    id: root

    required property ButtonsBottomController bar
    readonly property SliderGroupPanelModel panel: bar.panel
    readonly property ButtonsBottomModel model: bar.model
    // The bar's measured height: the panel's bottom padding.
    readonly property real barHeight: model.contentSize.height
    // The height of the room the panel rises in (the editor's column under
    // the navigation bar). The panel never takes more than two thirds of it,
    // so the photo keeps the top third in any window: a panel taller than
    // that scrolls. (Groups without a limit of their own grow with the
    // window's width, as the LUT strips do, and would cover the photo and
    // reach the navigation bar in a large window.)
    property real roomHeight: 10000
    // The body rises from 100 points lower as it fades in, on the 0.3 s
    // spring of the bar's transition steps, and sinks back as it fades out;
    // with reduced motion it fades in and out in place.
    property bool reduceMotion: bar.reduceMotion
    readonly property int stepSpring: 300
    // The body stays, with the closed group's view, while it leaves.
    readonly property bool present: panel.shown || body.opacity > 0
    readonly property QtObject shownGroup: panel.groupView ? panel.groupView : present ? panel.leavingGroupView : null
    readonly property real roomLimit: Math.max(panel.minHeight, roomHeight * 2 / 3 - 8 - barHeight)
    // The limit animates; "no limit" is a height no panel reaches.
    property real maxScrollHeight: Math.min(panel.maxHeight === undefined ? 10000 : panel.maxHeight, roomLimit)
    readonly property real scrollHeight: Math.max(panel.minHeight,
                                                  Math.min(groupColumn.implicitHeight, maxScrollHeight))
    readonly property real bodyHeight: present ? scrollHeight + 8 + barHeight : 0

    objectName: "sliderGroupPanel"
    height: bodyHeight
    clip: true

    Behavior on maxScrollHeight {
        NumberAnimation { duration: 300; easing.type: Easing.OutCubic }
    }

    onHeightChanged: model.overlayContentHeight = height
    Component.onCompleted: {
        model.overlayContentHeight = height
        reportTop()
    }
    // In the window, as every frame the editor compares it with: the
    // screen's coordinates would shift it by wherever the window lies.
    function reportTop() {
        model.panelTopY = root.mapToItem(null, 0, 0).y
    }
    onYChanged: reportTop()
    Connections {
        target: root.parent
        function onHeightChanged() { root.reportTop() }
        function onYChanged() { root.reportTop() }
    }

    Item {
        id: body
        objectName: "sliderGroupPanelBody"
        anchors.fill: parent
        visible: root.present
        opacity: root.panel.shown ? 1 : 0
        transform: Translate {
            objectName: "sliderGroupPanelRise"
            y: root.panel.shown || root.reduceMotion ? 0 : 100
            Behavior on y {
                enabled: !root.reduceMotion
                NumberAnimation { duration: root.stepSpring; easing.type: Easing.OutCubic }
            }
        }
        Behavior on opacity { NumberAnimation { duration: root.stepSpring; easing.type: Easing.OutCubic } }

        GlassBackground {
            anchors.fill: parent
            cornerRadius: 16
            color: Qt.rgba(0.1, 0.1, 0.11, 1)
            opacity: root.panel.backgroundOpacity
            // The focus dimming's quarter-second fade, as the bar's.
            Behavior on opacity { NumberAnimation { duration: 250; easing.type: Easing.OutCubic } }
        }

        Flickable {
            id: scroll
            objectName: "sliderGroupPanelScroll"
            x: 4
            y: 8
            width: parent.width - 8
            height: root.scrollHeight
            contentWidth: width
            contentHeight: groupColumn.implicitHeight
            clip: true
            boundsBehavior: contentHeight > height ? Flickable.DragAndOvershootBounds : Flickable.StopAtBounds
            interactive: contentHeight > height

            Column {
                id: groupColumn
                width: scroll.width
                FilterSliderEnvironment.colorGradeAllowsMultipleOpen: root.panel.colorGradeAllowsMultipleOpen
                FilterSliderEnvironment.colorGradeRadius: root.panel.colorGradeRadius
                FilterSliderEnvironment.colorGradeUsesCompactStyle: root.panel.colorGradeUsesCompactStyle
                FilterSliderEnvironment.sliderFocusModeActive: root.panel.sliderFocusModeActive
                FilterSliderEnvironment.focusedSliderConfigId: root.panel.focusedSliderConfigId
                FilterSliderEnvironment.headerElements: FilterSliderEnvironment.Title | FilterSliderEnvironment.Menu
                                                        | FilterSliderEnvironment.Info
                FilterSliderEnvironment.showsOverflowMenu: root.panel.showsOverflowMenu

                // One view per open group: another group makes a new view.
                Repeater {
                    model: root.shownGroup ? [root.shownGroup] : []
                    delegate: GroupedFilterSliderView {
                        required property var modelData
                        group: modelData
                        width: groupColumn.width
                    }
                }
            }

            NumberAnimation {
                id: scrollAnimation
                target: scroll
                property: "contentY"
                easing.type: Easing.Linear
            }
        }
    }

    function findByName(item, name) {
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = findByName(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    Connections {
        target: root.panel
        function onScrollRequested(id, anchor, durationMs) {
            const target = root.findByName(groupColumn, id)
            if (!target)
                return
            const top = target.mapToItem(groupColumn, 0, 0).y
            let y = anchor === "center" ? top - (scroll.height - target.height) / 2 : top
            y = Math.max(0, Math.min(y, scroll.contentHeight - scroll.height))
            scrollAnimation.stop()
            scrollAnimation.to = y
            scrollAnimation.duration = durationMs
            scrollAnimation.start()
        }
    }
}
