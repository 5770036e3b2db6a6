import QtQuick
import Velisto.UI

// An icon by its symbol name ("xmark", "checkmark.circle.fill"), drawn with
// the bundled icon font. Size it with `size`; it takes the text colour.
Text {
    property string name
    property real size: 20

    text: Icons.glyph(name)
    font.family: Icons.fontFamily
    font.pixelSize: size
    color: Theme.text
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    Accessible.ignored: true
}
