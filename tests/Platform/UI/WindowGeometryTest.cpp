/*
 * Checks how a saved window rectangle is judged against the current screens and how it passes
 * through the defaults store. Size and position are restored separately, so a window can come back
 * at its old size with no position.
 */
#include "Platform/UI/WindowGeometry.h"

#include "TuCommon/DefaultsStore.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using Restored = WindowGeometry::Restored;

TEST(WindowGeometry, RestoresTheSizeAndOnlyAPlaceThatCanBeSeen) {
    const QList<QRect> laptop{QRect(0, 0, 1440, 900)};
    const QList<QRect> twoScreens{QRect(0, 0, 1920, 1080), QRect(1920, 0, 1280, 1024)};
    const QSize minimum(320, 480);
    struct Case {
        const char* name;
        std::optional<QRect> saved;
        QList<QRect> screens;
        std::optional<Restored> expected;
    };
    // The two partly visible rows bracket the limit: x = 1420 on a 1440 wide screen leaves 20
    // pixels and loses the position, x = 1380 leaves 60 and keeps it. An empty size discards
    // everything, while a size below the minimum is only raised to it.
    const Case cases[] = {
        {"nothing saved", std::nullopt, laptop, std::nullopt},
        {"an empty size", QRect(10, 10, 0, 500), laptop, std::nullopt},
        {"on the screen", QRect(100, 50, 500, 700), laptop, Restored{{500, 700}, QPoint(100, 50)}},
        {"below the minimum", QRect(100, 50, 100, 100), laptop, Restored{{320, 480}, QPoint(100, 50)}},
        {"off every screen", QRect(-5000, -5000, 400, 800), laptop, Restored{{400, 800}, std::nullopt}},
        {"on a screen now gone", QRect(2000, 100, 400, 800), laptop, Restored{{400, 800}, std::nullopt}},
        {"on the second screen", QRect(2000, 100, 400, 800), twoScreens,
         Restored{{400, 800}, QPoint(2000, 100)}},
        {"a sliver left on screen", QRect(1420, 100, 400, 800), laptop, Restored{{400, 800}, std::nullopt}},
        {"enough left on screen", QRect(1380, 100, 400, 800), laptop,
         Restored{{400, 800}, QPoint(1380, 100)}},
        {"no screens", QRect(100, 50, 500, 700), {}, Restored{{500, 700}, std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(WindowGeometry::restored(c.saved, c.screens, minimum), c.expected) << c.name;
}

TEST(WindowGeometry, TheStoreKeepsItAndIgnoresAWrongTypedValue) {
    DefaultsStore store{std::filesystem::path{}};
    EXPECT_EQ(WindowGeometry::load(store), std::nullopt);
    // The negative x is stored as given; visibility is judged in restored(), not here.
    WindowGeometry::save(store, QRect(-30, 40, 500, 700));
    EXPECT_EQ(WindowGeometry::load(store), QRect(-30, 40, 500, 700));
    // One value of the wrong type makes the whole rectangle unreadable, with no partial result.
    store.set<std::string>("windowWidth", "wide");
    EXPECT_EQ(WindowGeometry::load(store), std::nullopt);
}

} // namespace
} // namespace velisto
