/*
 * Carries the window's geometry between runs: keep() reads the stored rectangle, lets restored()
 * decide how much of it still fits the present screens, applies that, and saves the geometry on
 * quit. restored() works only on its arguments, so it can be exercised without a window or a
 * screen.
 */
#include "Platform/UI/WindowGeometry.h"

#include "TuCommon/DefaultsStore.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace velisto {

namespace {
constexpr std::string_view kX = "windowX";
constexpr std::string_view kY = "windowY";
constexpr std::string_view kWidth = "windowWidth";
constexpr std::string_view kHeight = "windowHeight";
} // namespace

std::optional<WindowGeometry::Restored> WindowGeometry::restored(const std::optional<QRect>& saved,
                                                                 const QList<QRect>& screens, QSize minimum) {
    if (!saved || saved->width() <= 0 || saved->height() <= 0)
        return std::nullopt;
    // The larger of saved and minimum is taken per side: 300 x 900 with a minimum of 390 x 600
    // gives 390 x 900.
    Restored result{.size = saved->size().expandedTo(minimum)};
    const QRect window(saved->topLeft(), result.size);
    const bool seen = std::any_of(screens.begin(), screens.end(), [&window](const QRect& screen) {
        const QRect shown = window.intersected(screen);
        // A 400 wide window at x = -360 shows 40 points on a screen starting at 0 and loses its
        // position; at x = -352 it shows 48 and keeps it. A window side below 48 must be visible
        // in full.
        return shown.width() >= std::min(kOnScreenPoints, window.width()) &&
               shown.height() >= std::min(kOnScreenPoints, window.height());
    });
    if (seen)
        result.position = saved->topLeft();
    return result;
}

std::optional<QRect> WindowGeometry::load(const DefaultsStore& store) {
    const auto x = store.value<int>(kX);
    const auto y = store.value<int>(kY);
    const auto width = store.value<int>(kWidth);
    const auto height = store.value<int>(kHeight);
    // One missing number discards the whole geometry.
    if (!x || !y || !width || !height)
        return std::nullopt;
    return QRect(*x, *y, *width, *height);
}

void WindowGeometry::save(DefaultsStore& store, const QRect& geometry) {
    if (load(store) == geometry)
        return;
    store.set<int>(kX, geometry.x());
    store.set<int>(kY, geometry.y());
    store.set<int>(kWidth, geometry.width());
    store.set<int>(kHeight, geometry.height());
}

void WindowGeometry::keep(QWindow& window, DefaultsStore& store) {
    QList<QRect> screens;
    for (const QScreen* screen : QGuiApplication::screens())
        screens << screen->availableGeometry();
    if (const auto restore = restored(load(store), screens, window.minimumSize())) {
        window.resize(restore->size);
        if (restore->position)
            window.setPosition(*restore->position);
    }
    // The lambda holds `store` by reference, so the store must still exist when aboutToQuit fires.
    QPointer<QWindow> guarded(&window);
    const auto saveNow = [guarded, &store] {
        if (guarded)
            save(store, guarded->geometry());
    };
    // A closed window lives on until the app's end, so its last geometry
    // is still there to read.
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &window, saveNow);
}

} // namespace velisto
