/*
 * Checks the keys and defaults of the settings, then the migration that runs at launch. The
 * fixture empties the standard store and the document folders, a case writes store values and JSON
 * documents to pose as an earlier installation, and runLaunchMigration does the rest. Results are
 * read through the live settings or through a second store opened on the same file, which proves
 * that they were saved. Whatever a case writes before the migration decides how the installation
 * is judged.
 */
#include "TuCommon/AppSettings.h"

#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <fstream>

namespace velisto {

namespace {

// Every case starts as a new installation: empty standard store, no presets,
// no projects.
class LaunchMigration : public ::testing::Test {
protected:
    // The standard store is one object for the whole process, so keys left by an earlier test
    // would make the next case look like a used installation.
    void SetUp() override {
        store().removeAll();
        std::filesystem::remove_all(documents() / "UserPresets");
        std::filesystem::remove_all(documents() / "UserProjects");
    }

    static DefaultsStore& store() { return DefaultsStore::standard(); }
    static std::filesystem::path documents() { return test::testHome() / "Documents"; }

    static void writeDocument(const std::string& relative, const std::string& text) {
        const auto file = documents() / relative;
        // An ofstream does not create folders, so they come first. The unnamed stream closes at
        // the end of its statement, which puts the text on disk before the migration reads it.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // The store as the next launch reads it from disk.
    static DefaultsStore reread() { return DefaultsStore(store().filePath()); }
};

} // namespace

TEST(AppSettings, KeysAndDefaults) {
    // This test does not use the fixture, so it has to empty the shared store itself before it can
    // see defaults.
    DefaultsStore::standard().removeAll();
    EXPECT_EQ(AppSettings::batchExportSelected().key(), "batch_exportSelected");
    EXPECT_FALSE(AppSettings::batchExportSelected().value());
    EXPECT_EQ(AppSettings::lastDragOffset().value(), 0.0);
    EXPECT_EQ(AppSettings::renderVersion().value(), "");
    EXPECT_TRUE(AppSettings::useCompactUI().value());
    EXPECT_EQ(AppSettings::compactUIMigrationVersion().value(), 0);
    EXPECT_EQ(AppSettings::dashboardImageMode().value(), "defaultDemo");
    EXPECT_EQ(AppSettings::compactEditorHistogramMode().value(), "rgb");
    EXPECT_EQ(AppSettings::compactEditorHistogramDock().value(), "bottomTrailing");
    EXPECT_EQ(AppSettings::projectsSort().value(), "editedNewest");
    EXPECT_TRUE(AppSettings::qualifierShowsMatteWhileEditing().value());
    EXPECT_FALSE(AppSettings::useLegacyHighlightsShadows().value());
    // Compares addresses, not values: two calls must return the same object.
    EXPECT_EQ(&AppSettings::useCompactUI(), &AppSettings::useCompactUI()) << "made once";

    AppSettings::dashboardImageMode().setValue(std::string(rawValue(DashboardImageMode::UserUploaded)));
    EXPECT_EQ(dashboardImageModeFromRawValue(AppSettings::dashboardImageMode().value()),
              DashboardImageMode::UserUploaded);
    EXPECT_EQ(dashboardImageModeFromRawValue("other"), std::nullopt);
}

TEST_F(LaunchMigration, NewInstallation) {
    runLaunchMigration();
    auto next = reread();
    // Evaluated but not eligible: the marker is stored, while the eligibility key stays out of the
    // file and reads as its default, false.
    EXPECT_EQ(next.value<bool>("hlPortTipEvaluated"), true);
    EXPECT_FALSE(next.contains("hlPortTipEligible"));
    EXPECT_FALSE(AppSettings::hlPortTipEligible().value());
    // Written out although true is also the default, so the file itself must hold the value.
    EXPECT_EQ(next.value<bool>("useCompactUI"), true);
    EXPECT_EQ(next.value<std::int64_t>("compactUIMigrationVersion"), 1);
    EXPECT_FALSE(next.contains("renderVersion"));
}

TEST_F(LaunchMigration, EarlierInstallationWithPresets) {
    // A stored renderVersion marks the installation as used, and the one preset below makes it
    // eligible.
    store().set("renderVersion", std::string("version1"));
    store().set("useCompactUI", false);
    writeDocument("UserPresets/userFilter.json", R"([{"name": "Warm"}])");
    runLaunchMigration();
    auto next = reread();
    EXPECT_EQ(next.value<std::string>("renderVersion"), "version2");
    EXPECT_EQ(next.value<bool>("hlPortTipEligible"), true);
    EXPECT_EQ(next.value<bool>("useCompactUI"), true) << "switched on once for every installation";
}

TEST_F(LaunchMigration, EarlierInstallationWithOnlyProjects) {
    // A different key marks the installation as used here. The preset list is empty, so
    // eligibility can come only from the two projects.
    store().set("lastSeenFeatureVersion", std::string("2.1"));
    writeDocument("UserPresets/userFilter.json", "[]");
    writeDocument("UserProjects/projects.json", R"([{"id": 1}, {"id": 2}])");
    runLaunchMigration();
    EXPECT_TRUE(AppSettings::hlPortTipEligible().value());
}

TEST_F(LaunchMigration, PresetsThatAreEmptyOrNotAnArrayCountAsNone) {
    for (const std::string presets : {"[]", R"({"name": "Warm"})", "not json"}) {
        // The framework calls SetUp once per test, so each round repeats it by hand. Otherwise the
        // evaluated marker stored in the first round would stop the later rounds from being judged
        // at all.
        SetUp();
        store().set("renderVersion", std::string("version2"));
        writeDocument("UserPresets/userFilter.json", presets);
        runLaunchMigration();
        // Stored as false, unlike a new installation, where the key is absent.
        EXPECT_EQ(store().value<bool>("hlPortTipEligible"), false) << presets;
    }
}

TEST_F(LaunchMigration, StoredMarkerOfZeroCountsAsUsedButStillMigrates) {
    // Zero is also this setting's default, so the value alone tells nothing. It is the presence of
    // the key that marks the installation as used.
    store().set("compactUIMigrationVersion", std::int64_t(0));
    store().set("useCompactUI", false);
    runLaunchMigration();
    EXPECT_EQ(store().value<bool>("hlPortTipEligible"), false) << "evaluated, as an earlier installation";
    EXPECT_TRUE(AppSettings::useCompactUI().value());
    EXPECT_EQ(AppSettings::compactUIMigrationVersion().value(), 1);
}

TEST_F(LaunchMigration, NegativeMarkerMigrates) {
    // The migration must also treat a marker below zero as not yet done; a test for exactly zero
    // would leave -1 in place.
    store().set("compactUIMigrationVersion", std::int64_t(-1));
    runLaunchMigration();
    EXPECT_EQ(AppSettings::compactUIMigrationVersion().value(), 1);
}

TEST_F(LaunchMigration, SecondLaunchChangesNothing) {
    store().set("renderVersion", std::string("version1"));
    writeDocument("UserProjects/projects.json", R"([1])");
    runLaunchMigration();
    AppSettings::useCompactUI().setValue(false); // the user's later choice
    const auto before = reread().object("useCompactUI");
    // With the projects gone, a second evaluation would find nothing and store false, so the true
    // expected below shows that the first result was kept.
    std::filesystem::remove_all(documents() / "UserProjects");
    runLaunchMigration();
    auto next = reread();
    EXPECT_EQ(next.object("useCompactUI"), before);
    EXPECT_EQ(next.value<bool>("hlPortTipEligible"), true) << "evaluated only once";
    EXPECT_EQ(next.value<std::string>("renderVersion"), "version2");
}

TEST_F(LaunchMigration, StringUnderUseCompactUIReadsAsDefault) {
    store().set("useCompactUI", std::string("no"));
    EXPECT_TRUE(AppSettings::useCompactUI().value());
}

TEST_F(LaunchMigration, JsonArrayCheckStaysInsideDocuments) {
    writeDocument("UserProjects/projects.json", "[1]");
    EXPECT_TRUE(documentJSONArrayHasEntries("UserProjects/projects.json"));
    EXPECT_FALSE(documentJSONArrayHasEntries("UserProjects/missing.json"));
    // The file outside holds a valid array with one entry, so the refusal can only come from its
    // place and not from its content.
    std::ofstream(test::testHome() / "outside.json") << "[1]";
    EXPECT_FALSE(documentJSONArrayHasEntries("../outside.json"));
}

} // namespace velisto
