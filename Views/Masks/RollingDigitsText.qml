import QtQuick

// One line of text whose digits roll when they change, as a counter counting
// up: the old digit leaves upwards while the new one comes in from below,
// inside the digit's own cell. Other characters change at once. With
// `reduceMotion` the new digit fades in over the old one instead.
Row {
    id: line
    property string text
    property font font
    property color color: "white"
    property bool reduceMotion: false
    readonly property bool rolling: rolls > 0
    property int rolls: 0

    // One entry per character, kept in place so that a cell sees its own
    // character change.
    ListModel { id: glyphs }
    onTextChanged: sync()
    Component.onCompleted: sync()
    function sync() {
        const chars = Array.from(text)
        for (let i = 0; i < chars.length; ++i) {
            if (i >= glyphs.count)
                glyphs.append({ ch: chars[i] })
            else if (glyphs.get(i).ch !== chars[i])
                glyphs.setProperty(i, "ch", chars[i])
        }
        if (glyphs.count > chars.length)
            glyphs.remove(chars.length, glyphs.count - chars.length)
    }
    function isDigit(c) { return c.length === 1 && c >= "0" && c <= "9" }

    Repeater {
        model: glyphs
        delegate: Item {
            id: cell
            required property string ch
            required property int index
            property string last
            property real progress: 1
            objectName: "rollingGlyph_" + index
            width: incoming.implicitWidth
            height: incoming.implicitHeight
            clip: true
            Component.onCompleted: last = ch
            // Counted once while it rolls, also when dropped mid-roll (a
            // shorter text).
            property bool counted: false
            function count(on) {
                if (on !== counted) {
                    counted = on
                    line.rolls += on ? 1 : -1
                }
            }
            Component.onDestruction: count(false)
            onChChanged: {
                if (line.isDigit(last) && line.isDigit(ch)) {
                    outgoing.text = last
                    roll.restart()
                }
                last = ch
            }
            Text {
                id: outgoing
                visible: roll.running
                y: line.reduceMotion ? 0 : -cell.height * cell.progress
                opacity: line.reduceMotion ? 1 - cell.progress : 1
                font: line.font
                color: line.color
            }
            Text {
                id: incoming
                text: cell.ch
                y: line.reduceMotion ? 0 : cell.height * (1 - cell.progress)
                opacity: line.reduceMotion ? cell.progress : 1
                font: line.font
                color: line.color
            }
            NumberAnimation {
                id: roll
                target: cell
                property: "progress"
                from: 0
                to: 1
                duration: 300
                easing.type: Easing.Linear
                onStarted: cell.count(true)
                onStopped: cell.count(false)
            }
        }
    }
}
