#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWindow;

namespace velisto {

class DefaultsStore;

// The main window's size and place from one run to the next, kept in the
// settings store ("windowX", "windowY", "windowWidth", "windowHeight").
// Without a saved geometry the window keeps the size its QML gives it (the
// portrait 390 x 844 of a first start). Main thread.
struct WindowGeometry {
    // What a start restores of `saved`: its size (at least `minimum`), and
    // its position only when enough of the window (kOnScreenPoints square)
    // would lie on one of the `screens` (their available areas) to be seen
    // and dragged; a position off every screen is left to the window
    // system. None without a saved geometry.
    struct Restored {
        QSize size;
        std::optional<QPoint> position;
        bool operator==(const Restored&) const = default;
    };
    static constexpr int kOnScreenPoints = 48;
    static std::optional<Restored> restored(const std::optional<QRect>& saved, const QList<QRect>& screens,
                                            QSize minimum);

    static std::optional<QRect> load(const DefaultsStore& store);
    static void save(DefaultsStore& store, const QRect& geometry);

    // Restores `window` from `store` now and saves it when the app quits.
    // `store` outlives the window.
    static void keep(QWindow& window, DefaultsStore& store);
};

} // namespace velisto
