import QtQuick
import Velisto.FilterPanel
import QtQuick.Controls
import Velisto.UI
import Velisto.TuCommon
import Velisto.EditorControls
import Velisto.ClassicLuts
import Velisto.GradingPanels
import Velisto.LUTGallery

// The classic editor's filter panel: a scrolling column of the LUT block
// and the collapsible sections (Balance, Primaries, Color Grade, Style,
// Halation, Grain, HSV) over the editor's panel background, and the
// full-screen sheets (the LUT gallery, the two LUT tutorials). Every rule
// lives in the model; the view draws it and sends the intents.
Item {
    id: view
    required property FiltersViewModel model
    // What the tutorial backdrop blurs: the screen behind the panel.
    property Item backdropSource: view

    objectName: "filtersView"

    // The back layer: the editor's panel background, its two top corners
    // rounded by 24.
    Item {
        anchors.fill: parent
        clip: true
        EditorPanelBackground {
            objectName: "editorPanelBackground"
            width: parent.width
            height: parent.height + 24
            radius: 24
        }
    }

    Flickable {
        id: scroll
        objectName: "filtersScroll"
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        contentHeight: column.height + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: column
            width: scroll.width
            spacing: 8

            // The LUT block, always shown.
            Column {
                id: lutBlock
                objectName: "lutBlock"
                width: column.width
                topPadding: 8
                spacing: 4
                Row {
                    width: lutBlock.width
                    height: 28
                    Text {
                        width: parent.width - 20
                        anchors.verticalCenter: parent.verticalCenter
                        text: qsTr("LUT")
                        color: "white"
                        font.pixelSize: 17
                        font.bold: true
                    }
                    FilterPanelMenu {
                        anchors.verticalCenter: parent.verticalCenter
                        model: view.model
                        visible: view.model.sheetChoice === ""
                    }
                }
                Text {
                    objectName: "lutSyncMessage"
                    visible: view.model.lutSyncMessage !== ""
                    width: lutBlock.width
                    leftPadding: 8
                    rightPadding: 8
                    text: view.model.lutSyncMessage
                    textFormat: Text.PlainText
                    color: Theme.secondaryText
                    font.pixelSize: 11
                    font.weight: Font.DemiBold
                }
                LutFiltersView {
                    id: lutList
                    objectName: "lutFiltersView"
                    width: lutBlock.width
                    model: view.model.lutList
                    scope: view.model.scope
                }
            }

            Repeater {
                model: ["balance", "light", "colorGrade", "style", "halation", "grain", "hsv"]
                delegate: FilterGroupView {
                    id: card
                    required property string modelData
                    objectName: "section_" + modelData
                    width: column.width
                    condition: view.model.activeSections.indexOf(modelData) >= 0
                    title: Component {
                        SectionHeader {
                            model: view.model
                            section: card.modelData
                            title: view.model.sectionTitle(card.modelData)
                        }
                    }
                    content: card.modelData === "balance" ? balanceContent
                           : card.modelData === "light" ? primariesContent
                           : card.modelData === "colorGrade" ? colorGradeContent
                           : card.modelData === "style" ? styleContent
                           : card.modelData === "halation" ? halationContent
                           : card.modelData === "grain" ? grainContent : hsvContent
                }
            }
        }
    }

    // The slider rows of one section, from the panel's field table.
    component SectionSliders: Column {
        id: rows
        required property string section
        spacing: 2
        Repeater {
            model: view.model.sliders(rows.section)
            delegate: SingleSlider {
                required property var modelData
                objectName: "slider_" + modelData.field
                width: rows.width
                style: modelData.track
                model: SingleSliderModel {
                    kind: modelData.kind
                    percentMapping: modelData.fromMidpoint ? SingleSliderModel.FromMidpoint
                                                           : SingleSliderModel.OfUpperBound
                    scope: view.model.scope
                    value: view.model.revision >= 0 ? view.model.value(modelData.field) : 0
                    onChange: v => view.model.setValue(modelData.field, v)
                }
            }
        }
    }

    Component { id: balanceContent; SectionSliders { section: "balance" } }
    Component {
        id: primariesContent
        Column {
            spacing: 8
            PrimariesTip { width: parent.width; model: view.model }
            SectionSliders { width: parent.width; section: "light" }
        }
    }
    Component {
        id: colorGradeContent
        ColorGradeSlider { model: view.model.colorGrade }
    }
    Component { id: styleContent; SectionSliders { section: "style" } }
    Component {
        id: halationContent
        Column {
            spacing: 12
            Rectangle {
                width: parent.width
                height: 44
                radius: 8
                color: "black"
                Rectangle {
                    objectName: "halationColor"
                    x: 10
                    width: 26; height: 26; radius: 13
                    anchors.verticalCenter: parent.verticalCenter
                    color: view.model.halationColor
                    border.color: "white"
                    TapHandler { onTapped: colorPicker.open() }
                }
                Text {
                    x: 48
                    anchors.verticalCenter: parent.verticalCenter
                    text: qsTr("Enable Halation")
                    color: "white"
                    font.pixelSize: 15
                }
                Switch {
                    objectName: "halationSwitch"
                    anchors.right: parent.right
                    anchors.rightMargin: 6
                    anchors.verticalCenter: parent.verticalCenter
                    checked: view.model.halationEnabled
                    palette.highlight: Theme.editorAccentColor
                    onToggled: view.model.halationEnabled = checked
                }
                ColorPicker { id: colorPicker; coordinator: view.model.halationColorPicker }
            }
            Column {
                width: parent.width
                spacing: 8
                SectionSliders { width: parent.width; section: "halation" }
            }
        }
    }
    Component {
        id: grainContent
        GrainFiltersView { objectName: "grainFilters"; model: view.model.grain; scope: view.model.scope }
    }
    Component {
        id: hsvContent
        HLSControlView { objectName: "hslControl"; model: view.model.hsl; scope: view.model.scope }
    }

    // Editing a LUT's intensity scrolls the column by the least that shows
    // its whole slider (its top first when it is taller than the panel).
    Connections {
        target: view.model.lutList
        function onStartEdit(id) { Qt.callLater(view.scrollToEditView) }
    }
    function scrollToEditView() {
        const target = lutList.editView
        if (!target || !target.visible)
            return
        const top = target.mapToItem(column, 0, 0).y
        let y = Math.max(scroll.contentY, top + target.height - scroll.height)
        y = Math.min(y, top)
        scroll.contentY = Math.max(0, Math.min(y, scroll.contentHeight - scroll.height))
    }

    FullScreenCover {
        id: cover
        presented: view.model.sheetChoice !== ""
        onDismissRequested: view.model.sheetChoice = ""
        background: Item {}
        contentItem: Loader {
            sourceComponent: view.model.sheetChoice === "gallery" ? gallerySheet
                           : view.model.sheetChoice !== "" ? tutorialSheet : null
        }
    }
    Component {
        id: tutorialSheet
        LUTTutorialView {
            objectName: "lutTutorial"
            tutorialType: view.model.sheetChoice === "rec709Transform" ? "rec709" : "cinenon"
            backdropSource: view.backdropSource
            onDismiss: view.model.sheetChoice = ""
        }
    }
    Component {
        id: gallerySheet
        // The cover itself is clear (the tutorials blur what is behind);
        // the gallery hides the panel behind it.
        Rectangle {
            color: Theme.background
            LUTGalleryFull {
                anchors.fill: parent
                model: view.model.galleryFull
                onCloseRequested: view.model.sheetChoice = ""
            }
        }
    }

    Component.onCompleted: view.model.viewDidLoad()
}
