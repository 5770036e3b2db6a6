#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace velisto::test {

// Waits until the part of `item` its clipping parents show, and its opacity
// there, have stayed put over three drawn frames and two ticks of Qt's
// animation timer: it has slid, grown, unfolded, faded or scrolled into
// place. Unlike a wait for the whole scene to rest, it also ends under an
// animation that never stops elsewhere on the screen (a spinner, a playing
// video). Frames are asked for here, and animations move on their own timer,
// not with each frame: on a busy machine three frames may come before the
// timer's next tick, so frames alone would find a rising bar at rest.
inline bool waitForPlaced(QQuickItem* item, int timeoutMs = 10000) {
    if (!item || !item->window())
        return false;
    QQuickWindow* window = item->window();
    const QPointer<QQuickItem> watched(item);
    const auto shownBox = [&] {
        QRectF box = watched->mapRectToScene(QRectF(0, 0, watched->width(), watched->height()));
        for (QQuickItem* at = watched->parentItem(); at; at = at->parentItem())
            if (at->clip())
                box &= at->mapRectToScene(QRectF(0, 0, at->width(), at->height()));
        return box;
    };
    const auto shownOpacity = [&] {
        qreal opacity = 1;
        for (QQuickItem* at = watched; at; at = at->parentItem())
            opacity *= at->opacity();
        return opacity;
    };
    // Two intervals of the animation timer (16 ms).
    constexpr qint64 kTwoTicksMs = 40;
    QRectF last;
    qreal lastOpacity = -1;
    int frames = 0;
    int steady = 0;
    QElapsedTimer unchanged;
    unchanged.start();
    const QMetaObject::Connection counting = QObject::connect(window, &QQuickWindow::frameSwapped, [&] {
        if (!watched)
            return;
        const QRectF box = shownBox();
        const qreal opacity = shownOpacity();
        steady = box == last && opacity == lastOpacity ? steady + 1 : 0;
        if (steady == 0)
            unchanged.restart();
        last = box;
        lastOpacity = opacity;
        ++frames;
    });
    QElapsedTimer clock;
    clock.start();
    bool placed = false;
    while (!placed && watched && clock.elapsed() < timeoutMs) {
        // A still scene draws nothing unless asked.
        window->update();
        const int seen = frames;
        if (!QTest::qWaitFor([&] { return frames > seen || !watched; }, timeoutMs))
            break;
        // At rest and shown: a part clipped away or faded out is not in place.
        placed = watched && steady >= 2 && unchanged.elapsed() >= kTwoTicksMs && !last.isEmpty() &&
                 lastOpacity > 0;
    }
    QObject::disconnect(counting);
    return placed;
}

} // namespace velisto::test
