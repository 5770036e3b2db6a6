/*
 * Shows the presets strip in a QML window and checks dividers, previews, menu rows, renaming and
 * scrolling to the selected tile, as well as the Rotating animation on its own. show() saves user
 * presets through the loader, loads them into the store, builds a view model on a photograph,
 * wraps it in a strip model and hands that to the QML. The strip's callbacks write into chosen and
 * updated, which the tests read back. looks and offerUpdate must be set before show(), which is
 * where they take effect. Loading, rendering and animation finish later, so tests wait for the
 * state they need.
 */
#include "Services/Presets/Views/PresetsStripModel.h"

#include "Platform/ImageIO/ImageSource.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Services/Luts/RemoteLutLoader.h"
#include "Services/Presets/DefaultLooks.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/AppFolders.h"
#include "support/QmlHarness.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QQuickItem>

#include <cstdlib>

namespace velisto::test {
namespace {

// The decoded pixels are moved into a shared constant buffer, so building the image copies no
// pixel data here.
ImagePtr photograph() {
    auto source = ImageSource::open(fixture("photos/coffee.jpg"));
    EXPECT_TRUE(source);
    auto pixels = source->decode();
    EXPECT_TRUE(pixels);
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)));
}

// isUser and category keep their defaults. A test that wants a built-in look out of this sets both
// itself.
SavedPresetsValue userPreset(const std::string& id, const std::string& name) {
    SavedPresetsValue preset;
    preset.id = id;
    preset.name = name;
    // The saved form of an untouched saturation slider.
    preset.filters.saturation.value = 1;
    return preset;
}

class PresetsViewUi : public QmlHarness {
protected:
    void SetUp() override {
        QmlHarness::SetUp();
        m_previousHome = std::getenv("VELISTO_HOME");
        // Set before the loader and the store exist, so nothing they resolve from this variable
        // can point at the previous home.
        setenv("VELISTO_HOME", makeTempDir("presetsview").c_str(), 1);
        // A preview render still under way when a test ends posts its answer
        // through the main dispatcher: one dispatcher outlives every test.
        static const auto dispatcher = std::make_shared<QtMainDispatcher>(QCoreApplication::instance());
        setMainDispatcher(dispatcher);
        RemoteLutLoaderOptions options;
        // looks is read at the time of the call, which lets each test choose its looks after
        // SetUp.
        options.builtInPresets = [this] { return looks; };
        loader = std::make_unique<RemoteLutLoader>(options);
        // The loader is dereferenced here, so it has to be made first. TearDown does not reset it,
        // and it therefore outlives the store.
        store = std::make_unique<VelistoStore>(VelistoStore::Dependencies{
            .loader = *loader,
            .telemetry = telemetry,
            .defaults = defaults,
            .previews = nullptr,
            .defaultLutsBundle = std::nullopt,
            .applicationDirectory = "/app",
            .lutsStore = nullptr,
            .runInBackground = {},
        });
    }
    void TearDown() override {
        QmlHarness::TearDown();
        // The QML holds the strip as a plain pointer, so the harness is torn down before the strip
        // goes. After that each object is released before the one it was built on: strip, model,
        // store.
        strip.reset();
        model.reset();
        // The strip's deletions are queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        store.reset();
        setMainDispatcher(nullptr);
        setenv("VELISTO_HOME", m_previousHome.c_str(), 1);
    }

    // A failed ASSERT in here returns from show() only; the test body goes on. height is the
    // height of the strip, not of the window.
    void show(std::vector<SavedPresetsValue> users, int height = 130) {
        for (auto& preset : users)
            ASSERT_TRUE(loader->savePreset(preset, true, std::nullopt));
        bool loaded = false;
        store->reloadPresets([&](Expected<void>) { loaded = true; });
        ASSERT_TRUE(waitFor([&] { return loaded; }));
        // The render context is null and only the store is supplied; the other dependencies keep
        // their defaults.
        model = PresetsViewModel::create(nullptr, photograph(), PresetsViewModel::MediaType::photo,
                                         PresetsViewModel::Dependencies{.store = *store});
        model->start();
        strip = std::make_unique<PresetsStripModel>(model, mainDispatcher());
        strip->setOnSelect([this](const SavedPresetsValue& preset) { chosen = preset.id; });
        // The handler is left out altogether when offerUpdate is false. Its absence is what
        // removes the Update row from the menu.
        if (offerUpdate)
            strip->setOnUpdateUsingCurrent([this](const SavedPresetsValue& preset, VelistoStore::Done done) {
                // The id is recorded and success is reported at once, so nothing is really updated
                // in the store.
                updated = preset.id;
                done({});
            });
        // The height is pasted into the source text, so show(users, 90) yields "height: 90".
        // viewModel is a required property and must be supplied at creation, hence the property
        // map.
        root =
            load("import QtQuick\nimport Velisto.Presets\nItem {\n required property PresetsStripModel "
                 "viewModel\n Rectangle { anchors.fill: parent; color: \"#202326\" }\n PresetsView {\n  "
                 "objectName: \"strip\"\n  viewModel: parent.viewModel\n  y: 200\n  width: parent.width\n  "
                 "height: " +
                     QByteArray::number(height) + "\n }\n}\n",
                 {{"viewModel", QVariant::fromValue(strip.get())}});
        ASSERT_TRUE(root);
        // Tiles come into being as the row is laid out, so a frame has to pass before a test can
        // count or click them.
        waitForFrame();
    }
    // Visible items of that name in the visual tree (delegates are not
    // QObject children of the view).
    static int count(QQuickItem* item, const QString& objectName) {
        // The condition adds 1 or 0 for the item itself. The search goes on below a matching item,
        // so nested matches are counted too.
        int found = item->objectName() == objectName && item->isVisible();
        for (auto* child : item->childItems())
            found += count(child, objectName);
        return found;
    }
    int count(const QString& objectName) { return count(window()->contentItem(), objectName); }
    // Returns the same map that the QML side gets for a tile. An unknown id gives an invalid
    // QVariant.
    QVariant entry(const QString& id) {
        for (const auto& e : strip->entries())
            if (e.toMap()["id"].toString() == id)
                return e;
        return {};
    }
    // False both for a row that does not exist and for one that is hidden, so a test need not know
    // how the menu leaves a row out.
    bool menuShows(const char* item) {
        auto* found = findItem(item);
        return found && found->isVisible();
    }

    std::vector<SavedPresetsValue> looks;
    // Read once, in show(); a later change has no effect on a strip already made.
    bool offerUpdate = true;
    std::unique_ptr<RemoteLutLoader> loader;
    DefaultsStore defaults{std::filesystem::path()};
    // Declared before telemetry because members are initialised in order of declaration, and
    // telemetry takes this pointer three times.
    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService telemetry{{recorder}, {recorder}, {recorder}};
    std::unique_ptr<VelistoStore> store;
    std::shared_ptr<PresetsViewModel> model;
    std::unique_ptr<PresetsStripModel> strip;
    QObject* root = nullptr;
    // Empty until the strip's callback has run, which is what a test waits on.
    std::string chosen, updated;
    std::string m_previousHome;
};

TEST_F(PresetsViewUi, TheGeneratedLooksOnAPhotographWithDividersOnlyBetweenGroups) {
    looks = loadDefaultLooks(RenderPipelineType::version2,
                             std::filesystem::path(VELISTO_BUILD_RESOURCES) / "DefaultLuts.bundle");
    ASSERT_GE(looks.size(), 12u);
    // One look of each group, so the whole row fits on screen.
    looks = {looks.front(), looks.back()};
    show({userPreset("u1", "Filter")});
    EXPECT_EQ(count("presetDivider"), 2) << "user, Cinema and Deep groups: two dividers";
    // One user preset and two looks make three previews.
    ASSERT_TRUE(waitFor([&] { return model->images().size() >= 3; }, 20000));
    waitForStill();
    screenshot("strip-with-looks");
    // A tile's object name is "presetTile-" followed by the preset's id.
    click(findItem("presetTile-" + QString::fromStdString(looks.front().id)));
    EXPECT_EQ(chosen, looks.front().id);
}

TEST_F(PresetsViewUi, EveryGeneratedLookRendersOnAPhotograph) {
    looks = loadDefaultLooks(RenderPipelineType::version2,
                             std::filesystem::path(VELISTO_BUILD_RESOURCES) / "DefaultLuts.bundle");
    show({userPreset("u1", "Filter")}, 90);
    auto* row = findItem("presetsRow");
    ASSERT_TRUE(row);
    // Scroll along the row so that every tile is shown and asks for its preview.
    for (double x = 0; x < row->property("contentWidth").toDouble(); x += 150) {
        // The loop reads contentWidth again on each pass, so the walk still reaches the end if the
        // width changes while tiles are created.
        row->setProperty("contentX", x);
        waitForFrame();
    }
    // The extra one is the user preset. The count can be reached only if previews of tiles that
    // have scrolled away stay in images().
    ASSERT_TRUE(waitFor([&] { return model->images().size() == looks.size() + 1; }, 15000));
    row->setProperty("contentX", 0);
    waitForStill();
    screenshot("strip-all-looks-start");
    // The furthest scroll position is the content width less the visible width: 2000 wide content
    // in an 800 wide row ends at 1200.
    row->setProperty("contentX", row->property("contentWidth").toDouble() - row->width());
    waitForStill();
    screenshot("strip-all-looks-end");
}

TEST_F(PresetsViewUi, OneGroupHasNoDivider) {
    // Both presets fall into the user group, so a divider here would mean one between tiles
    // instead of groups.
    show({userPreset("u1", "One"), userPreset("u2", "Two")});
    EXPECT_EQ(count("presetDivider"), 0);
}

TEST_F(PresetsViewUi, MenuItemsFollowIsUserAndTheUpdateAction) {
    // Starts as a user preset and is turned into a look by the category and isUser below; it
    // reaches the store through looks, not through savePreset.
    SavedPresetsValue lookValue = userPreset("look", "Look");
    lookValue.category = kDeepLooksCategory;
    lookValue.isUser = false;
    looks = {lookValue};
    show({userPreset("u1", "Mine")});
    // The id is read back from the store instead of being taken for "u1", so the test does not
    // depend on how saving assigns ids.
    const auto userID = QString::fromStdString(store->loadedPresets().value()[0].id);
    QMetaObject::invokeMethod(findObject("strip"), "openMenu", Q_ARG(QVariant, entry(userID)));
    // Duplicate is offered for user presets and looks alike, so its appearance tells that the menu
    // is open whichever kind of preset it belongs to.
    ASSERT_TRUE(waitFor([&] { return menuShows("presetMenuDuplicate"); }));
    EXPECT_TRUE(menuShows("presetMenuRename"));
    EXPECT_TRUE(menuShows("presetMenuUpdate"));
    EXPECT_TRUE(menuShows("presetMenuDelete"));
    // Every row draws its symbol, not only its text.
    for (const char* row :
         {"presetMenuRename", "presetMenuUpdate", "presetMenuDuplicate", "presetMenuDelete"}) {
        QQuickItem* symbol = findItem(QString(row) + "Symbol", false);
        ASSERT_TRUE(symbol) << row;
        EXPECT_FALSE(symbol->property("text").toString().isEmpty()) << row;
    }
    screenshot("menu-user");
    click("presetMenuUpdate");
    ASSERT_TRUE(waitFor([&] { return !updated.empty(); }));

    QMetaObject::invokeMethod(findObject("strip"), "openMenu", Q_ARG(QVariant, entry("look")));
    ASSERT_TRUE(waitFor([&] { return menuShows("presetMenuDuplicate"); }));
    // Duplicate is already visible at this point, so a missing row is left out by the menu and not
    // merely late.
    EXPECT_FALSE(menuShows("presetMenuRename"));
    EXPECT_FALSE(menuShows("presetMenuUpdate"));
    EXPECT_FALSE(menuShows("presetMenuDelete"));
    screenshot("menu-default-look");
}

TEST_F(PresetsViewUi, WithoutTheUpdateActionAUserPresetOffersNoUpdate) {
    offerUpdate = false;
    show({userPreset("u1", "Mine")});
    const auto userID = QString::fromStdString(store->loadedPresets().value()[0].id);
    QMetaObject::invokeMethod(findObject("strip"), "openMenu", Q_ARG(QVariant, entry(userID)));
    ASSERT_TRUE(waitFor([&] { return menuShows("presetMenuDuplicate"); }));
    // Rename proves that the preset counts as a user's own, so the missing Update row comes from
    // the missing handler.
    EXPECT_TRUE(menuShows("presetMenuRename"));
    EXPECT_FALSE(menuShows("presetMenuUpdate"));
}

TEST_F(PresetsViewUi, RenameKeepsTenCharactersAndNeedsAName) {
    show({userPreset("u1", "Mine")});
    const auto userID = QString::fromStdString(store->loadedPresets().value()[0].id);
    strip->beginRename(userID);
    ASSERT_TRUE(waitFor([&] { return menuShows("presetRenameField"); }));
    auto* field = findItem("presetRenameField");
    field->forceActiveFocus();
    // The text is cleared in the field, and the wait then shows that the strip model follows the
    // field.
    field->setProperty("text", QString());
    ASSERT_TRUE(waitFor([&] { return strip->presetName().isEmpty(); }));
    EXPECT_FALSE(findItem("presetRenameConfirm")->isEnabled()) << "an empty name cannot be confirmed";
    // Fifteen letters are typed and the first ten stay: "Abcdefghijklmno" becomes "Abcdefghij".
    typeText("Abcdefghijklmno");
    ASSERT_TRUE(waitFor([&] { return field->property("text").toString() == "Abcdefghij"; }));
    EXPECT_TRUE(findItem("presetRenameConfirm")->isEnabled());
    screenshot("rename");
    bool reloaded = false;
    auto watch = store->onReload.connect([&] { reloaded = true; });
    click("presetRenameConfirm");
    ASSERT_TRUE(waitFor([&] {
        // Asks the loader, not the strip, so the new name must have been saved. A failed or empty
        // load counts as not yet and is tried again.
        auto stored = loader->loadPresets();
        return stored && !stored->empty() && (*stored)[0].name == "Abcdefghij";
    }));
}

TEST_F(PresetsViewUi, SelectingAFarTileScrollsItToTheCentre) {
    std::vector<SavedPresetsValue> many;
    for (int i = 0; i < 20; ++i)
        many.push_back(userPreset("u" + std::to_string(i), "Filter"));
    show(many, 100);
    auto* row = findItem("presetsRow");
    ASSERT_TRUE(row);
    EXPECT_EQ(row->property("contentX").toDouble(), 0);
    [[maybe_unused]] const QString far = strip->entries().back().toMap()["id"].toString();
    // Entry 10 of 20 has tiles enough on both sides to be centred. A tile at either end could not
    // be without scrolling past the content.
    const QString middle = strip->entries()[10].toMap()["id"].toString();
    strip->setSelectedID(middle);
    ASSERT_TRUE(waitFor([&] {
        // Looked up again on each poll, because the tile may not exist until the row has scrolled
        // near it.
        auto* tile = findItem("presetTile-" + middle, false);
        if (!tile)
            return false;
        // The tile's middle is put in the row's own coordinates, where scrolling is already
        // counted: in a row 800 wide it should lie within 2 of 400.
        const QPointF centre = tile->mapToItem(row, QPointF(tile->width() / 2, 0));
        return std::abs(centre.x() - row->width() / 2) < 2;
    }));
    screenshot("scrolled-to-selected");
    const double at = row->property("contentX").toDouble();
    strip->setSelectedID("no-such-tile");
    // Nothing is to scroll, and there is no signal for an absence: a fixed window.
    settle(300);
    EXPECT_EQ(row->property("contentX").toDouble(), at) << "an unknown id scrolls nothing";
}

// With reduced motion the row jumps to the selected tile and fades in there.
TEST_F(PresetsViewUi, UnderReducedMotionASelectedTileIsJumpedToAndFadedIn) {
    std::vector<SavedPresetsValue> many;
    for (int i = 0; i < 20; ++i)
        many.push_back(userPreset("u" + std::to_string(i), "Filter"));
    show(many, 100);
    // Set before the selection, since it is the selection that sets off the jump.
    findItem("strip")->setProperty("reduceMotion", true);
    auto* row = findItem("presetsRow");
    const QString middle = strip->entries()[10].toMap()["id"].toString();
    strip->setSelectedID(middle);
    // There is deliberately no wait since setSelectedID: an animated scroll would still be near
    // its start, while a jump has already made and centred the tile.
    auto* tile = findItem("presetTile-" + middle, false);
    ASSERT_TRUE(tile) << "there at once";
    const QPointF centre = tile->mapToItem(row, QPointF(tile->width() / 2, 0));
    EXPECT_NEAR(centre.x(), row->width() / 2, 2) << "centred at once";
    EXPECT_LT(row->opacity(), 1) << "the row fades in";
    screenshot("reduced-motion-jumped");
    ASSERT_TRUE(waitFor([&] { return row->opacity() == 1; }));
    screenshot("reduced-motion-faded-in");
}

TEST_F(PresetsViewUi, RotatingTurnsFromTheStartAndKeepsTurningWhenRepeated) {
    // Needs no presets, so show() is not called and the strip and the model stay null; resetting
    // them in TearDown is harmless.
    root = load(
        "import QtQuick\nimport Velisto.Presets\nItem {\n Rectangle { id: box; objectName: \"box\"; "
        "width: 40; height: 40 }\n Rotating { target: box; duration: 300; loops: Animation.Infinite }\n}\n");
    ASSERT_TRUE(root);
    QQuickItem* box = findItem("box");
    double highest = 0;
    // A repeated turn comes back round: the angle falls after having passed half a turn.
    EXPECT_TRUE(waitFor([&] {
        const double angle = box->rotation();
        // With readings of 90, 200, 340 and 15 the last one wraps, as 340 is above 180 and 15 is
        // below 340. The half turn rules out a slight step back near the start.
        const bool wrapped = highest > 180 && angle < highest;
        highest = std::max(highest, angle);
        return wrapped;
    }));
}

} // namespace
} // namespace velisto::test
