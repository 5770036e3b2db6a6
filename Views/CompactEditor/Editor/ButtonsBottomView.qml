import QtQuick
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.EditorControls
import Velisto.CompactEditor

// The editor's floating bottom tool bar: from the bottom, the tab row, the
// selected tab's content (the row of slider-group buttons for Filters and
// Film, the presets or the masks content) and, behind both, the slider
// panel of the open group. It fills its parent and sits at the bottom.
// Everything it shows comes from `bar` and its model; the staged
// transitions of the model open and close its layers.
Item {
    id: view

    required property ButtonsBottomController bar
    // The screen's contents of the Presets and Masks tabs and the overlay
    // drawn above the bar at its trailing edge.
    property Component presetsContent: null
    property Component masksContent: null
    property Component maskOverlay: null

    readonly property ButtonsBottomModel model: bar.model
    readonly property bool expanded: model.showExpandedBase
    readonly property int visiblePrimary: model.visiblePrimary
    // Set once the tab row has been laid out: the mask overlay waits for it.
    property bool tabRowLaidOut: false
    // The Export LUT button, where its tip points.
    property Item exportTab: null

    // The bar's springs, critically damped: the focus dimming fades in a
    // quarter second, the overlay follows the chrome's height in half a
    // second, the open panel follows its content in 0.3 s. Movement is
    // dropped with reduced motion; the fades stay.
    // Each step of the model's staged transitions springs in 0.3 s (damping
    // 0.85, so no visible overshoot): the main section's height, the tab
    // contents' rise and the slider panel's rise. With reduced motion the
    // section takes its height at once and fades in, and the presets and
    // masks contents fade in place instead of rising from the bottom.
    property bool reduceMotion: bar.reduceMotion
    readonly property int stepSpring: 300
    readonly property int focusSpring: 250
    readonly property int chromeSpring: 500
    readonly property int panelSpring: 300

    readonly property var tabNames: ["bottomTabFilters", "bottomTabFilm", "editor_presets", "bottomTabMasks",
                                     "bottomTabCrop", "bottomTabExportLUT"]

    // A tab's content (presets or masks): it comes in from the bottom edge
    // as it fades in.
    // The presets or masks content: it comes in from the bottom edge as it
    // fades in and leaves the same way; with reduced motion it only fades.
    // It stays built while it leaves.
    component TabContent: Column {
        id: tabContent
        property bool shown: false
        readonly property bool present: shown || exit.running
        width: parent.width
        spacing: 8
        visible: present
        opacity: 0
        transform: Translate { id: rise; objectName: tabContent.objectName + "Rise" }
        onShownChanged: {
            if (shown) {
                exit.stop()
                entry.restart()
            } else if (opacity > 0) {
                entry.stop()
                exit.restart()
            }
        }
        ParallelAnimation {
            id: entry
            NumberAnimation {
                target: tabContent; property: "opacity"; from: 0; to: 1
                duration: view.stepSpring; easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: rise; property: "y"; from: view.reduceMotion ? 0 : 40; to: 0
                duration: view.stepSpring; easing.type: Easing.OutCubic
            }
        }
        ParallelAnimation {
            id: exit
            NumberAnimation {
                target: tabContent; property: "opacity"; to: 0
                duration: 250; easing.type: Easing.OutCubic
            }
            NumberAnimation {
                target: rise; property: "y"; to: view.reduceMotion ? 0 : 40
                duration: 250; easing.type: Easing.OutCubic
            }
        }
    }

    SliderGroupPanel {
        id: sliderPanel
        bar: view.bar
        roomHeight: view.height
        x: 16
        width: view.width - 32
        y: view.height - 8 - height
        // A group, the open colour-grade rows, the LUTs or the overlay
        // texture change what the panel holds: it grows or shrinks to it.
        Behavior on height {
            enabled: !view.bar.reduceMotion
            NumberAnimation { duration: view.panelSpring; easing.type: Easing.OutCubic }
        }
    }

    // The bar in the editor's radius-24 container, its content in the
    // radius-16 clip, over a background of radius 24.
    EditorContainerShape {
        id: barFrame
        objectName: "bottomToolBar"
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: view.expanded ? view.width - 32 : tabRow.implicitWidth
        height: barColumn.implicitHeight

        function reportSize() { view.model.contentSize = Qt.size(width + 32, height) }
        onWidthChanged: reportSize()
        onHeightChanged: reportSize()
        Component.onCompleted: reportSize()

        ConcentricClip {
            anchors.fill: parent

            ConcentricOrRectShape {
                objectName: "bottomToolBarBackground"
                anchors.fill: parent
                radius: 24
                uniform: false
                fillColor: Qt.rgba(0.12, 0.12, 0.13, 0.85)
                strokeColor: "#33ffffff"
                strokeWidth: 1
                opacity: view.bar.barOpacity
                Behavior on opacity { NumberAnimation { duration: view.focusSpring; easing.type: Easing.OutCubic } }
            }

            Column {
                id: barColumn
                width: parent.width
                clip: true

                // The selected tab's content.
                Item {
                    id: mainSection
                    objectName: "bottomBarMainSection"
                    width: parent.width
                    height: view.visiblePrimary === ButtonsBottomModel.Filters
                            || view.visiblePrimary === ButtonsBottomModel.Film ? groupRow.height
                          : view.visiblePrimary === ButtonsBottomModel.Presets ? 180 + 9
                          : view.visiblePrimary === ButtonsBottomModel.Masks ? 240 + 9 : 0
                    clip: true
                    onHeightChanged: {
                        view.model.mainSectionHeight = height
                        if (view.reduceMotion && height > 0)
                            sectionFade.restart()
                    }
                    Component.onCompleted: view.model.mainSectionHeight = height
                    Behavior on height {
                        enabled: !view.reduceMotion
                        NumberAnimation { duration: view.stepSpring; easing.type: Easing.OutCubic }
                    }
                    NumberAnimation {
                        id: sectionFade
                        target: mainSection; property: "opacity"; from: 0; to: 1
                        duration: view.stepSpring; easing.type: Easing.OutCubic
                    }

                    // The row of slider-group buttons, collapsed while the groups are hidden.
                    Item {
                        id: groupRow
                        objectName: "bottomBarGroupRow"
                        visible: view.visiblePrimary === ButtonsBottomModel.Filters
                                 || view.visiblePrimary === ButtonsBottomModel.Film
                        width: parent.width
                        height: view.model.showFilterGroups ? 8 + groupScroll.height + 8 + 1 : 0
                        opacity: view.bar.barOpacity
                        Behavior on opacity { NumberAnimation { duration: view.focusSpring; easing.type: Easing.OutCubic } }
                        clip: true

                        Flickable {
                            id: groupScroll
                            objectName: "bottomBarGroupScroll"
                            y: 8
                            x: 8
                            width: parent.width - 16
                            height: 34
                            contentWidth: groupButtons.width
                            contentHeight: height
                            flickableDirection: Flickable.HorizontalFlick
                            boundsBehavior: Flickable.StopAtBounds
                            clip: true

                            Row {
                                id: groupButtons
                                spacing: 8
                                Repeater {
                                    model: view.bar.groupButtons
                                    delegate: GenericBottomButton {
                                        objectName: "groupButton_" + model.groupId
                                        title: model.title
                                        withTitle: true
                                        selected: model.selected
                                        showsIndicator: model.modified
                                        onClicked: view.bar.tapGroup(model.groupId)
                                    }
                                }
                            }

                            NumberAnimation {
                                id: groupScrollAnimation
                                target: groupScroll
                                property: "contentX"
                                duration: 300
                                easing.type: Easing.OutCubic
                            }

                            function centre(id, animated) {
                                for (let i = 0; i < groupButtons.children.length; ++i) {
                                    const button = groupButtons.children[i]
                                    if (button.objectName !== "groupButton_" + id)
                                        continue
                                    const x = Math.max(0, Math.min(button.x + button.width / 2 - width / 2,
                                                                   contentWidth - width))
                                    groupScrollAnimation.stop()
                                    if (animated) {
                                        groupScrollAnimation.to = x
                                        groupScrollAnimation.start()
                                    } else {
                                        contentX = x
                                    }
                                    return
                                }
                            }
                        }
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 1
                            color: Theme.separator
                        }

                        // Shown: at once to the model's scroll target. Later group
                        // changes scroll to the new group, animated.
                        onHeightChanged: if (height > 0 && view.model.scrollToId !== "")
                                             Qt.callLater(groupScroll.centre, view.model.scrollToId, false)
                        Connections {
                            target: view.model
                            function onSelectedSliderGroupChanged() {
                                if (view.model.selectedSliderGroup !== "")
                                    Qt.callLater(groupScroll.centre, view.model.selectedSliderGroup, true)
                            }
                        }
                    }

                    TabContent {
                        objectName: "bottomBarPresets"
                        shown: view.visiblePrimary === ButtonsBottomModel.Presets
                        Loader {
                            width: parent.width
                            height: 180
                            clip: true
                            active: parent.present && view.presetsContent !== null
                            sourceComponent: view.presetsContent
                        }
                        Rectangle { width: parent.width; height: 1; color: Theme.separator }
                    }

                    TabContent {
                        objectName: "bottomBarMasks"
                        shown: view.visiblePrimary === ButtonsBottomModel.Masks
                        Loader {
                            x: 2
                            width: parent.width - 4
                            height: 240
                            clip: true
                            active: parent.present && view.masksContent !== null
                            sourceComponent: view.masksContent
                        }
                        Rectangle { width: parent.width; height: 1; color: Theme.separator }
                    }
                }

                // The tab buttons.
                Item {
                    id: tabRow
                    objectName: "bottomBarTabRow"
                    width: parent.width
                    implicitWidth: tabs.width + 12
                    height: tabs.height + (view.expanded ? 24 : 12)
                    onHeightChanged: if (height > 0) view.tabRowLaidOut = true

                    Row {
                        id: tabs
                        anchors.centerIn: parent
                        spacing: 8
                        Repeater {
                            model: view.bar.tabButtons
                            delegate: GenericBottomButton {
                                required property var modelData
                                objectName: view.tabNames[modelData.kind]
                                title: modelData.title
                                icon: modelData.icon
                                image: modelData.image
                                selected: modelData.selected
                                onClicked: view.bar.tapTab(modelData.kind)
                                Component.onCompleted: if (modelData.kind === ButtonsBottomController.ExportLUT)
                                                           view.exportTab = this
                            }
                        }
                    }
                }
            }
        }
    }

    // The mask overlay, at the trailing edge just above whatever is open (the
    // bar with its layers, or an open slider panel), in the corner room the
    // histogram chip keeps free for it; never over the rows of the layers.
    Loader {
        id: overlay
        objectName: "bottomBarMaskOverlay"
        active: view.tabRowLaidOut && view.maskOverlay !== null
        sourceComponent: view.maskOverlay
        opacity: view.bar.barOpacity
        Behavior on opacity { NumberAnimation { duration: view.focusSpring; easing.type: Easing.OutCubic } }
        readonly property real openTop: {
            const panelTop = view.model.isSliderGroupOpen && view.model.panelTopY > 0
                ? view.mapFromItem(null, 0, view.model.panelTopY).y : barFrame.y
            return Math.min(barFrame.y, panelTop)
        }
        x: view.width - 16 - width
        y: openTop - 8 - height
        Behavior on y {
            enabled: !view.bar.reduceMotion
            NumberAnimation { duration: view.chromeSpring; easing.type: Easing.OutCubic }
        }
    }

    ConfirmationDialog {
        model: view.bar.cropDialog
    }

    Loader {
        active: view.bar.tips !== null && view.bar.hasExportLUT
        sourceComponent: TipPopover {
            tips: view.bar.tips
            tip: "ExportAsLUTTip"
            anchorItem: view.exportTab
            // The arrow on the bubble's top edge; at the foot of the window the
            // bubble gives way above the bar (and above an open panel).
            arrowEdge: "top"
            clearOf: sliderPanel.visible && sliderPanel.y < barFrame.y ? sliderPanel : barFrame
            onDismissRequested: view.bar.exportLUTTipActed()
        }
    }
}
