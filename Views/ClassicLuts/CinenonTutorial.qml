import QtQuick
import Velisto.ClassicLuts
import Velisto.UI
import Velisto.TuCommon

// The Cineon tutorial: Rec.709 footage converted to Cineon, then a Cineon LUT.
Column {
    id: page
    required property LUTTutorialModel model
    signal dismiss()
    spacing: 8

    SheetHeader {
        width: page.width
        title: qsTr("Using Cineon Transforms")
        onCloseRequested: page.dismiss()
    }
    Grid {
        columns: 2
        rowSpacing: 8
        columnSpacing: 8
        width: page.width
        Repeater {
            model: [
                ["tut_sRGB", "1. Original"],
                ["tut_sRGB", "2. sRGB → Rec.709 Transform"],
                ["tut_rec709Cineon", "3. Rec.709 → Cineon\n(Using the Rec.709 - Cineon LUT)"],
                ["tut_Kodak LUT", "4. Rec.709 Kodak 2383 D65"],
            ]
            delegate: TutorialStepCard {
                required property var modelData
                width: (page.width - 8) / 2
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
            text: qsTr("💭***Rec.709 - Cineon*** exclusively convert your footage from ***a Rec.709 color space to the Cineon color space***. Following this transformation, you can utilize any of the Cineon LUTs to enhance the colors in your footage.")
        }
        Text {
            width: parent.width
            textFormat: Text.MarkdownText
            wrapMode: Text.WordWrap
            color: "white"
            font.pixelSize: 14
            text: qsTr("1. **Rec.709 Cineon** in ***Cinenon Film Transform***\n2. Add a LUT from ***Cineon LUTS***").replace(/\n/g, "  \n")
        }
    }
}
