/*
 * Drives the auto edit sheet through a live QML window. A host page's button asks the presenter to
 * present; the tests then click tiles, chips and the start button, or call the sheet's view model
 * directly, and check both the model and the items on screen. Pressing start ends in a recording
 * runner, which keeps the presets and configuration it was handed. The fixture's defaults store is
 * shared with the presenter, so recents and titles have to be written before the sheet is opened.
 * Presets are saved and loaded during set-up, ahead of the presenter.
 */
#include "Features/DebugViews/AutoEdit/AutoEditSheetPresenter.h"

#include "Platform/ImageIO/ImageSource.h"
#include "Platform/UI/QtMainDispatcher.h"
#include "Services/Luts/RemoteLutLoader.h"
#include "Services/Presets/Views/PresetsStripModel.h"
#include "Services/Store/VelistoStore.h"
#include "Services/Telemetry/TelemetryService.h"
#include "support/QmlHarness.h"
#include "support/RecordingTelemetryProvider.h"
#include "support/TestHome.h"

#include <QCoreApplication>
#include <QPointer>
#include <QQuickItem>

#include <cstdlib>

namespace velisto::test {
namespace {

using M = AutoEditMode;

// Stands in for the editor's runner: records each run it is asked for.
class RecordingRunner : public AutoEditRunner {
public:
    void runAutoEdit(std::vector<AutoEditPreset> presets, AutoEditConfiguration configuration) override {
        // Both arguments arrive by value and are moved in, so the record stays readable after the
        // sheet that started the run has closed.
        runs.push_back({std::move(presets), std::move(configuration)});
    }
    // In call order, presets first and configuration second. The run may arrive after the click
    // returns, so tests wait for the size before they index.
    std::vector<std::pair<std::vector<AutoEditPreset>, AutoEditConfiguration>> runs;
};

// Called from a member initialiser, so the image exists before SetUp runs. It checks with EXPECT
// because gtest's ASSERT macros need a function that returns void.
ImagePtr photograph() {
    auto source = ImageSource::open(fixture("photos/coffee.jpg"));
    EXPECT_TRUE(source);
    auto pixels = source->decode();
    EXPECT_TRUE(pixels);
    return Image::fromBuffer(std::make_shared<const PixelBuffer>(std::move(*pixels)));
}

// Saturation is 1 in each preset, so two presets made here differ just in id, name and exposure.
SavedPresetsValue userPreset(const std::string& id, const std::string& name, double exposure) {
    SavedPresetsValue preset;
    preset.id = id;
    preset.name = name;
    preset.filters.saturation.value = 1;
    preset.filters.exposure.value = exposure;
    return preset;
}

// A host page standing in for the compact editor's host: a button opens the
// sheet through the presenter.
class AutoEditSheetUi : public QmlHarness {
protected:
    // The order counts: the home directory is redirected before the loader and store are built,
    // and the presets are in the store before the presenter and the page that shows them. A failed
    // ASSERT ends SetUp early, and gtest then skips the test body.
    void SetUp() override {
        QmlHarness::SetUp();
        m_previousHome = std::getenv("VELISTO_HOME");
        setenv("VELISTO_HOME", makeTempDir("autoeditsheet").c_str(), 1);
        // Has to precede the presenter, which is given mainDispatcher() as its dispatcher below.
        setMainDispatcher(std::make_shared<QtMainDispatcher>(QCoreApplication::instance()));
        loader = std::make_unique<RemoteLutLoader>(RemoteLutLoaderOptions{});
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
        // Four presets with exposures of 0.3, -0.3, 0.8 and -0.8. They go through the loader
        // first, because the store picks them up in the reload that follows.
        for (const auto& preset : {userPreset("p1", "Warm", 0.3), userPreset("p2", "Cool", -0.3),
                                   userPreset("p3", "Bright", 0.8), userPreset("p4", "Moody", -0.8)})
            ASSERT_TRUE(loader->savePreset(preset, true, std::nullopt));
        bool loaded = false;
        // The answer comes through a callback, so the flag marks that it ran, whichever result it
        // carried. The wait keeps the captured local in scope meanwhile.
        store->reloadPresets([&](Expected<void>) { loaded = true; });
        ASSERT_TRUE(waitFor([&] { return loaded; }));
        // The input image is given as a function that reads the fixture's member at each call, not
        // as a picture fixed at construction.
        presenter = std::make_unique<AutoEditSheetPresenter>(AutoEditSheetPresenter::Dependencies{
            .store = *store,
            .defaults = defaults,
            .dispatcher = mainDispatcher(),
            .runner = runner,
            .inputImage = [this] { return input; },
        });
        // The object names are the handles that click and findItem use. The presenter is a
        // required property, so it has to be supplied with the initial properties or the page does
        // not load.
        root = load("import QtQuick\nimport QtQuick.Controls\nimport Velisto.DebugViews\nItem {\n id: host\n"
                    " required property AutoEditSheetPresenter presenter\n"
                    " Rectangle { anchors.fill: parent; color: \"#202326\" }\n"
                    " Button { objectName: \"autoEditToolbarItem\"; text: \"Auto edit\"; y: 60; x: 20\n"
                    "  onClicked: host.presenter.present() }\n"
                    " AutoEditSheetPresentation { presenter: host.presenter }\n}\n",
                    {{"presenter", QVariant::fromValue(presenter.get())}});
        ASSERT_TRUE(root);
    }
    // The harness goes first because its page is bound to the presenter. The presenter follows,
    // ahead of the store and dispatcher it was built on.
    void TearDown() override {
        QmlHarness::TearDown();
        presenter.reset();
        // Lets the previews the sheet had under way post their last answers
        // before the store and the dispatcher go: nothing signals their end.
        settle(50);
        store.reset();
        setMainDispatcher(nullptr);
        setenv("VELISTO_HOME", m_previousHome.c_str(), 1);
    }

    // Opens the sheet as a user would and returns the presenter's current view model. The
    // reference is good until a later presentation replaces the sheet, so a test that reopens it
    // must take the new one.
    AutoEditSheetViewModel& open() {
        click("autoEditToolbarItem");
        // The flag and the item are both waited for, since the model can be presented before QML
        // has made the view.
        EXPECT_TRUE(waitFor([&] { return presenter->presented() && findItem("autoEditSheet", false); }));
        waitForStill();
        return *presenter->sheet();
    }
    void tap(const std::string& presetID) {
        QQuickItem* tile = nullptr;
        // The assignment inside the condition leaves the found tile in the local for the click.
        // For \"p4\" the item is presetTile-p4, and it has to exist: a tile scrolled out of the
        // strip may have no item to click.
        ASSERT_TRUE(waitFor(
            [&] { return (tile = findItem(QString::fromStdString("presetTile-" + presetID), false)); }));
        click(tile);
        waitForFrame();
    }
    // Keeps the order of the input, so comparing the result also checks the order in which presets
    // were chosen.
    std::vector<std::string> ids(const std::vector<AutoEditPreset>& presets) {
        std::vector<std::string> result;
        for (const auto& p : presets)
            result.push_back(p.id);
        return result;
    }
    // The grid's photo, then a preview for each tile made so far.
    void showPreviews(AutoEditSheetViewModel& sheet) {
        PresetsStripModel* strip = sheet.presetStrip();
        ASSERT_TRUE(waitFor([&] {
            if (strip->sourceImage().isNull())
                return false;
            for (const QVariant& entry : strip->entries()) {
                const QString id = entry.toMap().value("id").toString();
                // Entries without an id and entries whose tile has no item yet are passed over.
                // Waiting for those as well could time out on tiles the strip has not made.
                if (!id.isEmpty() && findItem("presetTile-" + id, false) && strip->previewImage(id).isNull())
                    return false;
            }
            return true;
        }));
        waitForStill();
    }

    ImagePtr input = photograph();
    // Declared ahead of the store, which is given *loader, so it is also destroyed after it.
    std::unique_ptr<RemoteLutLoader> loader;
    // The store, the presenter and the recents helper in the tests all work on this one object,
    // which is how seeded selections and titles reach the sheet.
    DefaultsStore defaults{std::filesystem::path()};
    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    // One recorder fills all three provider lists.
    TelemetryService telemetry{{recorder}, {recorder}, {recorder}};
    std::unique_ptr<VelistoStore> store;
    std::shared_ptr<RecordingRunner> runner = std::make_shared<RecordingRunner>();
    std::unique_ptr<AutoEditSheetPresenter> presenter;
    QObject* root = nullptr;
    std::string m_previousHome;
};

TEST_F(AutoEditSheetUi, PresetSequenceStartsAndClosesThenTheRecentChipApplies) {
    // Seeded before opening. The second entry names a preset that was not saved, so its chip,
    // autoEditRecent1, is expected to be visible but disabled.
    RecentAutoEditStore(defaults).saveSelections(
        {{"p2|p4", {"p2", "p4"}, {"Cool", "Moody"}}, {"gone", {"gone"}, {"Deleted"}}});
    auto* sheet = &open();
    // The walkthrough: one preset, and the recents of earlier runs.
    tap("p4");
    EXPECT_EQ(ids(sheet->model().selectedPresets()), std::vector<std::string>{"p4"});
    EXPECT_TRUE(findItem("autoEditRecentSelections")->isVisible());
    EXPECT_FALSE(findItem("autoEditRecent1")->isEnabled());
    showPreviews(*sheet);
    screenshot("autoedit-walkthrough");

    // Changing the mode keeps p4 selected from the walkthrough. Adding p3 and then p2 gives the
    // order p4, p3, p2 that the runner must receive.
    sheet->setModeIndex(static_cast<int>(caseIndex(M::presetSequence)));
    tap("p3");
    // Off screen in the strip: the tile's tap intent.
    sheet->presetStrip()->select("p2");
    EXPECT_TRUE(waitFor([&] { return findItem("autoEditSelected2", false) != nullptr; }));
    EXPECT_EQ(sheet->selectedPresetsTitle(), "Selected presets (3)");
    screenshot("autoedit-preset-sequence");
    click("autoEditStart");
    // Read straight after the click: the sheet is already dismissed by then, while the run is
    // waited for separately.
    EXPECT_FALSE(presenter->presented());
    ASSERT_TRUE(waitFor([&] { return runner->runs.size() == 1; }));
    EXPECT_EQ(ids(runner->runs[0].first), (std::vector<std::string>{"p4", "p3", "p2"}));
    EXPECT_EQ(runner->runs[0].second.mode, M::presetSequence);
    waitForStill();

    // Reopened: the defaults again, the new recent first.
    sheet = &open();
    EXPECT_EQ(sheet->model().configuration().mode, M::sliderWalkthrough);
    EXPECT_TRUE(sheet->model().selectedPresets().empty());
    // The two seeded entries plus the run just started make three.
    ASSERT_EQ(sheet->model().recentSelections().size(), 3u);
    // The chip restores the mode along with the presets: it was sliderWalkthrough before this
    // click.
    click("autoEditRecent0");
    EXPECT_EQ(ids(sheet->model().selectedPresets()), (std::vector<std::string>{"p4", "p3", "p2"}));
    EXPECT_EQ(sheet->model().configuration().mode, M::presetSequence);
}

TEST_F(AutoEditSheetUi, ModesWithoutARunKeepTheSheetOpenWithANotice) {
    auto& sheet = open();
    sheet.setModeIndex(static_cast<int>(caseIndex(M::staggeredExport)));
    waitForStill();
    // Staggered export serves as the contrast: its tool list is visible and the notice is not.
    EXPECT_TRUE(findItem("autoEditTool0")->isVisible());
    EXPECT_FALSE(findItem("autoEditNotice")->isVisible());
    screenshot("autoedit-staggered-export");

    sheet.setModeIndex(static_cast<int>(caseIndex(M::carouselTutorial)));
    waitForStill();
    EXPECT_TRUE(findItem("autoEditNotice")->isVisible());
    screenshot("autoedit-carousel");

    // The hex field stores what is typed; the swatch follows when it reads.
    int hexRow = -1;
    // The row is looked up by kind, so the test does not depend on where the option stands in the
    // list. A value still at -1 means it was not offered.
    for (const auto& entry : sheet.options())
        if (entry.toMap()["kind"] == "backgroundColor")
            hexRow = entry.toMap()["row"].toInt();
    ASSERT_GE(hexRow, 0);
    // \"#12\" is too short to be a colour, yet it is stored as typed. The swatch shows the default
    // background instead, whose red is 0xF5: 245 / 255 is about 0.961, within 0.001 of 0.96.
    sheet.setText(hexRow, "#12");
    EXPECT_EQ(sheet.model().configuration().carouselBackgroundHex, "#12");
    EXPECT_NEAR(sheet.backgroundColor().redF(), 0.96, 1e-3);
    EXPECT_EQ(sheet.model().configuration().carouselBackgroundHex, "#12") << "showing it rewrites nothing";
    // Picking has to begin before the picker is used. The two calls on it take the place of a user
    // choosing red and closing the dialog, and (1, 0, 0) is stored as #FF0000.
    sheet.beginPickingBackground();
    sheet.colorPicker()->colorSelected(QColor::fromRgbF(1, 0, 0));
    sheet.colorPicker()->finished();
    EXPECT_EQ(sheet.model().configuration().carouselBackgroundHex, "#FF0000");
    EXPECT_EQ(sheet.backgroundColor(), QColor(255, 0, 0));
    click("autoEditStart");
    ASSERT_TRUE(waitFor([&] { return runner->runs.size() == 1; }));
    // The runner was called, but the sheet stays up in this mode, unlike after a preset sequence.
    EXPECT_TRUE(presenter->presented());
    EXPECT_EQ(runner->runs[0].second.mode, M::carouselTutorial);

    for (const M mode : allCases<M>()) {
        sheet.setModeIndex(static_cast<int>(caseIndex(mode)));
        // The result of the wait is dropped on purpose of the next line: a timeout shows up there,
        // with the mode's raw value in the message.
        waitFor([&] { return findItem("autoEditNotice")->isVisible() == !hasRun(mode); });
        EXPECT_EQ(findItem("autoEditNotice")->isVisible(), !hasRun(mode)) << rawValue(mode);
    }
}

// The saved titles' menu, open, hides what is under it: the window's picture
// of the menu is the same with the page and sheet drawn behind it and with
// them gone (the style's own menu panel does not draw without a GPU).
TEST_F(AutoEditSheetUi, TheSavedTitlesMenuHidesWhatIsUnderIt) {
    // Written before opening, so the menu has two titles to list.
    RecentAutoEditStore(defaults).saveTitles({{"Golden hour", "Golden hour"}, {"Night walk", "Night walk"}});
    open();
    click("autoEditUseSavedTitle");
    // Looked up as an object and not as an item, because a Qt Quick popup such as a menu is not
    // itself a QQuickItem.
    QObject* menu = findObject("autoEditSavedTitles");
    ASSERT_TRUE(waitFor([&] { return menu->property("opened").toBool(); }));
    waitForStill();
    const QImage drawnOver = grabPopupPanel(menu);
    ASSERT_FALSE(drawnOver.isNull());
    screenshot("autoedit-saved-titles-menu");
    // The host page and the sheet go; the menu stays.
    qobject_cast<QQuickItem*>(root)->setOpacity(0);
    findItem("autoEditSheet")->setOpacity(0);
    waitForStill();
    EXPECT_TRUE(menu->property("opened").toBool());
    EXPECT_TRUE(sameCoveringPanel(drawnOver, grabPopupPanel(menu))) << "what is under the menu shows through it";
}

// A new presentation's sheet replaces the last one's: the old sheet's view
// goes before its model.
TEST_F(AutoEditSheetUi, AReplacedSheetsModelGoesAfterItsView) {
    AutoEditSheetViewModel& first = open();
    // A QPointer turns null when its item is deleted, so the handler below can ask whether the
    // view is still there.
    QPointer<QQuickItem> view = findItem("autoEditSheet");
    ASSERT_TRUE(view);
    bool viewGoneFirst = false;
    bool destroyed = false;
    // The order has to be sampled inside the destroyed signal. Once the wait has returned, both
    // objects may be gone and their order can no longer be told.
    QObject::connect(&first, &QObject::destroyed, [&] {
        destroyed = true;
        viewGoneFirst = view.isNull();
    });
    // No events are processed by the test between the two calls, so the new sheet arrives while
    // the old view may still be on its way out.
    presenter->dismiss();
    presenter->present();
    ASSERT_NE(presenter->sheet(), &first);
    ASSERT_TRUE(waitFor([&] { return destroyed; }));
    EXPECT_TRUE(viewGoneFirst) << "the old sheet's model was deleted while its view was still there";
}

} // namespace
} // namespace velisto::test
