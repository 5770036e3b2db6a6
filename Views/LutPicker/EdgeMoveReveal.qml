import QtQuick

// A part of the picker's column that comes and goes: while `shown` turns on
// it rises from the bottom edge of its slot and fades in, and it sinks back
// and fades out when `shown` turns off, linearly in 0.3 s; the slot in the
// column grows and shrinks with it. It lies below the column's later parts,
// so it slides under them. With reduce motion only the fade runs: the slot
// takes its full height at once and keeps it until the fade has ended.
Item {
    id: reveal
    property bool shown: false
    property bool reduceMotion: false
    default property alias content: body.data
    // 1 fully shown, 0 gone.
    property real progress: shown ? 1 : 0
    // How far the content lies below its resting place.
    readonly property real moveOffset: body.y

    Behavior on progress { NumberAnimation { duration: 300; easing.type: Easing.Linear } }

    z: -100
    visible: progress > 0
    implicitHeight: reveal.reduceMotion ? (reveal.visible ? body.height : 0) : body.height * reveal.progress

    Item {
        id: body
        width: reveal.width
        height: childrenRect.height
        y: reveal.reduceMotion ? 0 : (1 - reveal.progress) * height
        opacity: reveal.progress
    }
}
