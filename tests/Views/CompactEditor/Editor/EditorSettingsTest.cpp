/*
 * Checks that editor preferences are kept in the standard defaults store, announced through a
 * notification center, and signalled to listeners on a change. Each test builds its settings on a
 * center of its own, while the fixture counts the posts by notification name. The store is shared
 * by the whole process, so it is emptied before and after each test, and stored values have to be
 * in place before the settings object that should read them is built. The last test repeats the
 * check through the QObject face with signal spies.
 */
#include "Views/CompactEditor/Editor/EditorSettings.h"

#include "Services/Telemetry/NotificationCenter.h"
#include "TuCommon/AppSettings.h"
#include "TuCommon/DefaultsStore.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace velisto {
namespace {

class EditorSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DefaultsStore::standard().removeAll();
        for (std::string_view name :
             {NotificationName::previewQualityChanged, NotificationName::highlightsShadowsPathChanged})
            subscriptions.add(center.observe(name, [this, name] { ++posted[std::string(name)]; }));
    }
    void TearDown() override { DefaultsStore::standard().removeAll(); }

    // Declared before the subscriptions so that it outlives them, as members are destroyed in
    // reverse order.
    NotificationCenter center;
    SubscriptionBag subscriptions;
    std::map<std::string, int> posted;
};

TEST_F(EditorSettingsTest, aFirstLaunchHasTheDefaults) {
    EditorSettings settings(center);
    const std::map<EditorPreference, bool> expected{{EditorPreference::liftsPreview, false},
                                                    {EditorPreference::fullscreenWhileEditing, false},
                                                    {EditorPreference::lutsStackEnabled, true},
                                                    {EditorPreference::smoothPlayback, true},
                                                    {EditorPreference::useLegacyHighlightsShadows, false}};
    // The number printed on a failure is the preference's enum value, since the loop has no name
    // to show.
    for (const auto& [preference, value] : expected)
        EXPECT_EQ(settings.value(preference), value) << static_cast<int>(preference);
}

TEST_F(EditorSettingsTest, aStoredValueIsReadAndAWrongTypedOneReadsAsTheDefault) {
    DefaultsStore::standard().set("compactEditorLiftsPreview", true);
    // A string is stored where a bool belongs. The default of this key is true, so a bad value
    // that was read as false would fail the check below.
    DefaultsStore::standard().set("smoothPlayback", std::string("fast"));
    EditorSettings settings(center);
    EXPECT_TRUE(settings.value(EditorPreference::liftsPreview));
    EXPECT_TRUE(settings.value(EditorPreference::smoothPlayback));
}

TEST_F(EditorSettingsTest, everyAssignmentWritesItsKeyAndPostsButOnlyAChangeNotifies) {
    struct Case {
        EditorPreference preference;
        const char* key;
        const char* notification; // "" for none
    };
    const Case cases[] = {
        {EditorPreference::liftsPreview, "compactEditorLiftsPreview", ""},
        {EditorPreference::fullscreenWhileEditing, "compactEditorFullscreenWhileEditing", ""},
        {EditorPreference::lutsStackEnabled, "lutsStackEnabled", ""},
        {EditorPreference::smoothPlayback, "smoothPlayback", "Velisto.previewQualityChanged"},
        {EditorPreference::useLegacyHighlightsShadows, "useLegacyHighlightsShadows",
         "Velisto.highlightsShadowsPathChanged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Store and counts are cleared for each case, so the settings built next start from the
        // defaults and no earlier post is counted.
        DefaultsStore::standard().removeAll();
        posted.clear();
        EditorSettings settings(center);
        int changes = 0;
        auto connection = settings.changed.connect([&](EditorPreference changed) {
            EXPECT_EQ(changed, c.preference);
            ++changes;
        });
        // Starting from the value in force makes the first assignment a no-change and its negation
        // a sure change. For smoothPlayback that is true and then false: one post and no signal,
        // then two posts and one signal.
        const bool current = settings.value(c.preference);

        // Unchanged: written and posted, nobody told.
        settings.setValue(c.preference, current);
        EXPECT_EQ(changes, 0);
        EXPECT_EQ(DefaultsStore::standard().value<bool>(c.key), current);
        const int expectedPosts = std::string(c.notification).empty() ? 0 : 1;
        EXPECT_EQ(posted[c.notification], expectedPosts);

        settings.setValue(c.preference, !current);
        EXPECT_EQ(changes, 1);
        EXPECT_EQ(settings.value(c.preference), !current);
        EXPECT_EQ(DefaultsStore::standard().value<bool>(c.key), !current);
        EXPECT_EQ(posted[c.notification], 2 * expectedPosts);
        // Only its own notification.
        int total = 0;
        // The sum over the names has to equal the count for this case's own name, so a post under
        // the other name would raise it. For smoothPlayback both are 2.
        for (const auto& [name, count] : posted)
            total += name.empty() ? 0 : count;
        EXPECT_EQ(total, 2 * expectedPosts);
    }
}

TEST_F(EditorSettingsTest, theFaceNotifiesOnlyOnAChange) {
    EditorSettings settings(center);
    EditorSettingsObject face(settings);
    QSignalSpy smooth(&face, &EditorSettingsObject::smoothPlaybackChanged);
    QSignalSpy lifts(&face, &EditorSettingsObject::liftsPreviewChanged);
    // True is already the default, so the spy stays at 0 while the notification is still posted
    // once. The next assignment is a real change and emits.
    face.setSmoothPlayback(true);
    EXPECT_EQ(smooth.count(), 0);
    EXPECT_EQ(posted["Velisto.previewQualityChanged"], 1);
    face.setSmoothPlayback(false);
    EXPECT_EQ(smooth.count(), 1);
    EXPECT_FALSE(face.smoothPlayback());
    EXPECT_EQ(lifts.count(), 0);
}

} // namespace
} // namespace velisto
