import QtQuick
import Velisto.ClassicLuts
import Velisto.UI
import Velisto.TuCommon

// The Rec.709 tutorial: sRGB or S-Log3 media converted to Rec.709, then a
// creative LUT.
Column {
    id: page
    required property LUTTutorialModel model
    signal dismiss()
    spacing: 16

    SheetHeader {
        width: page.width
        title: qsTr("Transform to Rec.709")
        onCloseRequested: page.dismiss()
    }
    Row {
        spacing: 8
        Repeater {
            model: [
                ["demo", "1. sRGB Media"],
                ["tut_sRGB", "2. sRGB LUT\n(Transforms to Rec.709)"],
                ["tut_creative_lut", "3. Creative LUT"],
            ]
            delegate: TutorialStepCard {
                required property var modelData
                width: (page.width - 16) / 3
                source: page.model.picture(modelData[0])
                caption: modelData[1]
            }
        }
    }
    Row {
        spacing: 8
        Repeater {
            model: [
                ["tut_log3_lut", "1. S-Log3 Media"],
                ["demo", "2. S-Log3 LUT\n(Transforms to Rec709)"],
            ]
            delegate: TutorialStepCard {
                required property var modelData
                width: (page.width - 16) / 3
                source: page.model.picture(modelData[0])
                caption: modelData[1]
            }
        }
    }
    Column {
        width: page.width
        spacing: 8
        topPadding: 8
        Text {
            width: parent.width
            textFormat: Text.MarkdownText
            wrapMode: Text.WordWrap
            color: "white"
            font.pixelSize: 14
            text: qsTr("💭Exclusively utilize these transformations when converting your footage or image to the ***Rec.709 color space***.\n\nExample: use the sRGB LUT to transform your media to Rec.709. Then, apply an additional creative LUT to add colors from that specific LUT into your content.\n\n***If youre unsure of the colorspace of your media use sRGB.***\n")
        }
    }
}
