/*
 * Checks the table that maps symbol names to code points of the icon font, from the order of its
 * entries to the glyph string QML receives. The table and lookup tests need no application; those
 * that touch fonts or Icons first call test::uiApplication.
 */
#include "Platform/UI/IconMap.h"
#include "Platform/UI/Icons.h"
#include "support/QmlHarness.h"

#include <QFont>
#include <QFontMetrics>
#include <QRawFont>

#include <gtest/gtest.h>

namespace velisto {

TEST(IconMap, EntriesAreSortedAndUnique) {
    const auto entries = iconMapEntries();
    ASSERT_FALSE(entries.empty());
    // Strictly less, so this catches a duplicate name as well as a wrong order.
    for (std::size_t i = 1; i < entries.size(); ++i)
        EXPECT_LT(entries[i - 1].symbolName, entries[i].symbolName) << "at " << entries[i].symbolName;
}

TEST(IconMap, LooksUpKnownNamesOnly) {
    EXPECT_EQ(iconCodePoint("xmark"), U'\uF156');
    EXPECT_EQ(iconCodePoint("checkmark"), U'\uF12C');
    EXPECT_EQ(iconCodePoint("checkmark.circle.fill"), U'\uF5E0');
    EXPECT_EQ(iconCodePoint("circle"), U'\uF130');
    EXPECT_EQ(iconCodePoint("no.such.symbol"), std::nullopt);
    EXPECT_EQ(iconCodePoint(""), std::nullopt);
    // The beginning of a known name is not enough: the lookup must match the whole name, not the
    // nearest entry.
    EXPECT_EQ(iconCodePoint("xmar"), std::nullopt);
}

// Every mapped code point must be a glyph of the bundled font, or the icon
// would draw as a box.
TEST(IconMap, EveryGlyphExistsInTheBundledFont) {
    test::uiApplication();
    const QString family = Icons::iconFontFamily();
    ASSERT_FALSE(family.isEmpty());
    QFont font(family);
    font.setPixelSize(24);
    // A QFont may borrow missing glyphs from other fonts. The raw font stands for one physical
    // font, so the check below cannot be met by a fallback.
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    for (const IconMapEntry& entry : iconMapEntries())
        EXPECT_TRUE(raw.supportsCharacter(static_cast<uint>(entry.codePoint))) << entry.symbolName;
}

TEST(IconMap, QmlGlyphIsEmptyForUnknownNames) {
    test::uiApplication();
    Icons icons;
    EXPECT_EQ(icons.glyph("xmark").toUcs4(), QList<uint>{0xF156});
    EXPECT_TRUE(icons.glyph("no.such.symbol").isEmpty());
}

} // namespace velisto
