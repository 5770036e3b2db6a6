/*
 * Drives a ButtonsBottomController with no view loaded and checks how its view model, button rows,
 * slider panel, callbacks, telemetry and saved defaults answer taps and header actions. The
 * fixture owns the objects the controller works on; make() builds a controller over them and
 * open() brings one group on screen. Time moves when a test advances the ManualDispatcher, so a
 * check before an advance sees what the call did by itself and a check after it sees the settled
 * state. Callbacks append to vectors in the fixture, which lets a test tell a reported change from
 * an unreported one.
 */
#include "Views/CompactEditor/Editor/ButtonsBottomController.h"

#include "GradingTools/Store/ScrollRequests.h"
#include "Services/Telemetry/TelemetryService.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/ManualDispatcher.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterControls/FilterRowModel.h"
#include "Views/FilterControls/GroupedFilterSliderViewModel.h"
#include "Views/FilterControls/HSLPanelModel.h"
#include "support/RecordingTelemetryProvider.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace velisto {
namespace {

using namespace std::chrono_literals;
using Kind = BottomTabButton::Kind;
using Bar = ButtonsBottomController;

// Copies the raw value into an owning string for the vectors and sets of ids compared below. The
// raw value need not resemble the enumerator: SliderGroup::primaries gives "Light".
std::string raw(SliderGroup group) {
    return std::string(rawValue(group));
}

// A bar over a store of its own, with every callback recorded, the
// transitions and delayed scrolls on a hand-driven dispatcher, telemetry
// recorded and the open groups saved in a defaults file of the test's own.
class ButtonsBottomTest : public ::testing::Test {
protected:
    // The dispatcher goes in before make() builds a controller, so that staged transitions land on
    // the hand-driven clock from the start.
    void SetUp() override {
        setMainDispatcher(dispatcher);
        registerFilterControlsPanels(registry);
    }
    // The controller goes first, while its dispatcher is still installed. Clearing the global
    // dispatcher afterwards keeps this test's clock from leaking into the next test.
    void TearDown() override {
        bar.reset();
        setMainDispatcher(nullptr);
    }

    // Builds a controller over the fixture's objects and keeps it in `bar`. A second call in the
    // same test destroys the earlier controller, so references and pointers taken from that one
    // must not be used afterwards. With ownGroupState the binding is left unset and the controller
    // starts from open groups of its own instead of groupState.
    Bar& make(bool isPad = false, bool ownGroupState = false) {
        Bar::Dependencies dependencies;
        // Through this binding the controller reads and writes groupState directly, so a test can
        // fill it before make() and inspect it after an action.
        if (!ownGroupState)
            dependencies.filterGroupState = Binding<FilterGroupState>{
                [this] { return groupState; }, [this](const FilterGroupState& state) { groupState = state; }};
        // The service works on the fixture's defaults, so a second service built over the same
        // defaults can read back what the controller saved.
        dependencies.groupStateService.emplace(defaults);
        dependencies.telemetry = &telemetry;
        dependencies.registry = &registry;
        dependencies.isPad = isPad;
        bar = std::make_unique<Bar>(dependencies);
        bar->setStore(store);
        bar->setCallbacks(callbacks());
        return *bar;
    }
    // Returns a new set on each call, with onCrop, onSmartCrop and onExportLUT left empty. Tests
    // that need those buttons fill them in on the returned value and hand it to setCallbacks().
    ButtonsBottomCallbacks callbacks() {
        ButtonsBottomCallbacks made;
        made.onEdit = [this](const SliderConfigUpdate& update) { edits.push_back(update); };
        made.onOpenGroupsChange = [this](const std::set<std::string>& open) {
            openGroupReports.push_back(open);
        };
        made.onShowFilterInfo = [this](SliderGroup group) { infoGroups.push_back(group); };
        return made;
    }
    ButtonsBottomViewModel& model() { return *bar->viewModel(); }
    // Reads the row as it stands at the call, in row order. The result depends on the selected tab
    // and on whether the film panel is enabled.
    std::vector<std::string> groupIds() const {
        std::vector<std::string> ids;
        for (const SliderGroupButtonsModel::Button& button : bar->groupButtons()->buttons())
            ids.push_back(raw(button.group));
        return ids;
    }
    // Keeps the order of the tabs, so comparing the result checks positions as well as presence.
    std::vector<Kind> tabKinds() const {
        std::vector<Kind> kinds;
        for (const BottomTabButton& button : bar->tabs())
            kinds.push_back(button.kind);
        return kinds;
    }
    // Opens `group` under the Filters tab and lets every transition end.
    void open(SliderGroup group) {
        // Expects a collapsed bar: if Filters were already selected, this tap would close it. The
        // first second ends the tab's transition before the group is tapped, the next one ends the
        // group's.
        bar->tapTab(Bar::Filters);
        dispatcher->advance(1s);
        bar->tapGroup(QString::fromStdString(raw(group)));
        dispatcher->advance(1s);
    }

    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
    // Each test starts as a fresh install: no open groups kept by the test before.
    static std::filesystem::path freshDefaultsFile() {
        // VELISTO_HOME has to be set, because getenv() returns null otherwise and a path cannot be
        // built from null.
        const auto path = std::filesystem::path(std::getenv("VELISTO_HOME")) / "bar-defaults.json";
        std::error_code error;
        // remove() also returns false when there was no file, but then it leaves the error code
        // clear. That is the normal case on a first run, so just false together with an error
        // counts as a failure.
        if (!std::filesystem::remove(path, error) && error)
            ADD_FAILURE() << "could not remove " << path << ": " << error.message();
        return path;
    }
    // The initialiser deletes the old file before the store is constructed on its path, so no
    // saved value can be picked up.
    DefaultsStore defaults{freshDefaultsFile()};
    // Kept as a member besides being handed to the service, so that tests can read the recorded
    // events. It must stay declared before `telemetry`, whose initialiser uses it.
    std::shared_ptr<RecordingTelemetryProvider> recorder = std::make_shared<RecordingTelemetryProvider>();
    TelemetryService telemetry{{recorder}, {}, {}};
    FilterPanelRegistry registry;
    std::shared_ptr<EditorFilters> store = std::make_shared<EditorFilters>();
    // Backs the binding set in make(); a controller made with ownGroupState has no access to it.
    FilterGroupState groupState;
    std::vector<SliderConfigUpdate> edits;
    std::vector<std::set<std::string>> openGroupReports;
    std::vector<SliderGroup> infoGroups;
    // Declared last, so it is destroyed before the telemetry service and the registry, which the
    // controller holds by pointer.
    std::unique_ptr<Bar> bar;
};

// Crop and Export LUT come only with their callbacks, Film only with the
// film panel; the Presets button carries its identifier.
TEST_F(ButtonsBottomTest, TheTabRowFollowsTheCallbacksAndTheFilmPanel) {
    struct Case {
        bool film, crop, smartCrop, exportLUT;
        std::vector<Kind> expected;
    };
    // The expected lists also fix the order: Film sits between Filters and Presets, and Crop comes
    // before Export LUT at the end.
    const Case cases[] = {
        {true, false, false, false, {Kind::filters, Kind::film, Kind::presets, Kind::masks}},
        {false, false, false, false, {Kind::filters, Kind::presets, Kind::masks}},
        {true, true, false, false, {Kind::filters, Kind::film, Kind::presets, Kind::masks, Kind::crop}},
        // Smart crop alone offers no Crop button.
        {true, false, true, false, {Kind::filters, Kind::film, Kind::presets, Kind::masks}},
        {false, true, true, true, {Kind::filters, Kind::presets, Kind::masks, Kind::crop, Kind::exportLUT}},
        {true, false, false, true, {Kind::filters, Kind::film, Kind::presets, Kind::masks, Kind::exportLUT}},
    };
    make();
    // One controller runs through all the cases, so they also check that buttons disappear: Crop
    // is there in the third case and gone in the fourth.
    for (const Case& c : cases) {
        model().setFilmPanelEnabled(c.film);
        // Starting from a new set keeps a callback of the previous case from carrying over. The
        // lambdas added below do nothing, because it is their presence that decides the button.
        ButtonsBottomCallbacks with = callbacks();
        if (c.crop)
            with.onCrop = [] {};
        if (c.smartCrop)
            with.onSmartCrop = [] {};
        if (c.exportLUT)
            with.onExportLUT = [] {};
        bar->setCallbacks(with);
        // A failure prints the four flags as digits: 1010 is the case with the film panel and
        // smart crop.
        EXPECT_EQ(tabKinds(), c.expected) << c.film << c.crop << c.smartCrop << c.exportLUT;
        EXPECT_EQ(bar->tabButtons().size(), qsizetype(c.expected.size()));
        EXPECT_EQ(bar->hasExportLUT(), c.exportLUT);
    }
    // Presets is at index 2 here, after Filters and Film. The selected button gets the filled
    // icon, while the default arguments give the plain one.
    const auto tabs = bottomTabButtons({FirstButtonType::presets, true, false, false});
    EXPECT_EQ(tabs[2].identifier, "editor_presets");
    EXPECT_EQ(tabs[2].icon, "square.stack.3d.up.fill");
    EXPECT_TRUE(tabs[2].selected);
    EXPECT_EQ(bottomTabButtons({}).at(2).icon, "square.stack.3d.up");
}

// Without the film panel the Filters row lists all 32 groups; with it the
// Filters row and the Film row list 16 each, together all 32.
TEST_F(ButtonsBottomTest, TheGroupRowListsThirtyTwoOrSixteenAndSixteen) {
    make();
    model().setFilmPanelEnabled(false);
    bar->tapTab(Bar::Filters);
    dispatcher->advance(1s);
    const std::vector<std::string> combined = groupIds();
    EXPECT_EQ(combined.size(), 32u);
    // A set drops duplicates, so 32 entries here mean that the 32 listed ids are all different.
    EXPECT_EQ(std::set(combined.begin(), combined.end()).size(), 32u);

    model().setFilmPanelEnabled(true);
    // No advance is needed: enabling the film panel relists the open Filters row within the call.
    const std::vector<std::string> filters = groupIds();
    bar->tapTab(Bar::Film);
    dispatcher->advance(1s);
    const std::vector<std::string> film = groupIds();
    EXPECT_EQ(filters.size(), 16u);
    EXPECT_EQ(film.size(), 16u);
    std::set<std::string> both(filters.begin(), filters.end());
    both.insert(film.begin(), film.end());
    // The combined list has 32 different ids, so two lists of 16 can match it only if they share
    // none and neither holds a stranger.
    EXPECT_EQ(both, std::set(combined.begin(), combined.end()));
    EXPECT_EQ(tabKinds().at(1), Kind::film);
}

// Tabs: Filters opens its row, a second tap closes the bar. Group buttons:
// another group opens without the staggered pauses; the open one closes.
TEST_F(ButtonsBottomTest, TabAndGroupTapsDriveTheModel) {
    make();
    bar->tapTab(Bar::Filters);
    // The selection changes with the tap itself; the row of groups is checked after time has
    // passed, since its appearance is staged.
    EXPECT_EQ(model().selectedFirstButton(), FirstButtonType::filters);
    dispatcher->advance(1s);
    EXPECT_TRUE(model().showFilterGroups());

    bar->tapGroup("Grain");
    dispatcher->runReady(); // no time passes
    EXPECT_EQ(model().selectedSliderGroup(), SliderGroup::grain);
    EXPECT_TRUE(model().showContent());
    EXPECT_TRUE(bar->groupButtons()->buttons().at(14).selected); // Grain's place in the row

    // "Light" is the raw value of SliderGroup::primaries; tapGroup() looks groups up by raw value.
    // Grain is still open here, so this tap switches groups.
    bar->tapGroup("Light");
    dispatcher->runReady();
    EXPECT_EQ(model().selectedSliderGroup(), SliderGroup::primaries);
    EXPECT_TRUE(model().showContent());

    // Closing needs no dispatcher run: selection and content are gone when the call returns.
    bar->tapGroup("Light");
    EXPECT_EQ(model().selectedSliderGroup(), std::nullopt);
    EXPECT_FALSE(model().showContent());

    // An unknown id matches no group, so the tap changes nothing and the selection stays empty.
    bar->tapGroup("no such group");
    EXPECT_EQ(model().selectedSliderGroup(), std::nullopt);

    // Filters has stayed selected since the start of the test, so this counts as its second tap
    // and collapses the bar.
    bar->tapTab(Bar::Filters);
    dispatcher->advance(1s);
    EXPECT_EQ(model().selectedFirstButton(), std::nullopt);
    EXPECT_FALSE(model().showExpandedBase());

    bar->tapTab(Bar::Presets);
    dispatcher->advance(1s);
    EXPECT_EQ(model().visiblePrimary(), FirstButtonType::presets);
    bar->tapTab(Bar::Presets);
    dispatcher->advance(1s);
    EXPECT_EQ(model().selectedFirstButton(), std::nullopt);
}

// A modified group shows its indicator as soon as the store changes.
TEST_F(ButtonsBottomTest, GroupButtonsMarkModifiedGroups) {
    make();
    bar->tapTab(Bar::Filters);
    dispatcher->advance(1s);
    SliderGroupButtonsModel& row = *bar->groupButtons();
    // Both spies watch the same model object throughout, which makes it possible to tell an
    // updated row from a rebuilt list.
    QSignalSpy resets(&row, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&row, &QAbstractItemModel::dataChanged);
    const QModelIndex balance = row.index(2);
    EXPECT_EQ(row.data(balance, SliderGroupButtonsModel::IdRole), "Balance");
    EXPECT_EQ(row.data(balance, SliderGroupButtonsModel::ModifiedRole), false);
    // Temperature belongs to the Balance group. Adding 10 to the current value, rather than
    // setting a fixed one, moves it off its starting point wherever that is.
    store->modify(keyPathByFilterType(EditorFilterTypes::temperature),
                  [](FilterSliderConfig& record) { record.value.get<SliderConfig>()->currentValue += 10; });
    EXPECT_EQ(row.data(balance, SliderGroupButtonsModel::ModifiedRole), true);
    // Stops the test here if nothing was emitted, since the next line reads the first emission.
    ASSERT_EQ(changes.count(), 1);
    // The first at(0) picks the emission, the second its first argument, the top-left index of the
    // changed range.
    EXPECT_EQ(changes.at(0).at(0).value<QModelIndex>().row(), 2);
    // A reset would make a view rebuild its buttons for a change to a single one.
    EXPECT_EQ(resets.count(), 0);
    // Another tab lists other groups: a new list.
    bar->tapTab(Bar::Film);
    EXPECT_EQ(resets.count(), 1);
}

// Crop: without smart crop it crops at once; with it the dialog offers
// "Manual Crop", "Auto Crop" and "Cancel", each doing its own.
TEST_F(ButtonsBottomTest, CropGoesThroughTheModeDialogOnlyWithSmartCrop) {
    make();
    int manual = 0, automatic = 0, exported = 0;
    ButtonsBottomCallbacks with = callbacks();
    with.onCrop = [&] { ++manual; };
    with.onExportLUT = [&] { ++exported; };
    bar->setCallbacks(with);
    bar->tapTab(Bar::Crop);
    // The crop has run by the time tapTab() returns, and although no dialog is shown, its model
    // already lists the choices.
    EXPECT_EQ(manual, 1);
    EXPECT_FALSE(bar->showCropModeDialog());
    EXPECT_EQ(bar->cropDialog()->actionTitles(), QStringList({"Manual Crop", "Cancel"}));

    with.onSmartCrop = [&] { ++automatic; };
    bar->setCallbacks(with);
    ConfirmationDialogModel* dialog = bar->cropDialog();
    EXPECT_EQ(dialog->title(), "Crop");
    EXPECT_TRUE(dialog->titleVisible());
    EXPECT_EQ(dialog->actionTitles(), QStringList({"Manual Crop", "Auto Crop", "Cancel"}));
    EXPECT_EQ(dialog->actionRoles().last(), "cancel");
    // The counts are running totals as {manual, automatic}. Manual is 1 already from the direct
    // crop above, so "Manual Crop" gives {2, 0}, "Auto Crop" gives {2, 1} and "Cancel" leaves {2,
    // 1}.
    const std::pair<int, std::pair<int, int>> choices[] = {{0, {2, 0}}, {1, {2, 1}}, {2, {2, 1}}};
    for (const auto& [index, counts] : choices) {
        bar->tapTab(Bar::Crop);
        EXPECT_TRUE(bar->showCropModeDialog());
        dialog->trigger(index);
        // Whichever action is triggered, Cancel included, the dialog closes within the call, so
        // the next round can open it again.
        EXPECT_FALSE(bar->showCropModeDialog());
        EXPECT_EQ(std::pair(manual, automatic), counts) << index;
    }
    bar->tapTab(Bar::ExportLUT);
    EXPECT_EQ(exported, 1);

    // Smart crop is still set, but without onCrop the tap opens no dialog and crops nothing:
    // manual stays at 2.
    with.onCrop = {};
    bar->setCallbacks(with);
    bar->tapTab(Bar::Crop);
    EXPECT_FALSE(bar->showCropModeDialog());
    EXPECT_EQ(manual, 2);
}

// The donated tip is eligible until the user acts on it; acting sets its hasBeenShown parameter,
// and that ends the eligibility although the donation still stands. The controller is built by
// hand because make() passes no tips store.
TEST_F(ButtonsBottomTest, TheExportLUTTipActionMarksItShown) {
    TipsStore tips(std::filesystem::path(std::getenv("VELISTO_HOME")) / "bar-tips.json");
    Bar::Dependencies dependencies;
    dependencies.tips = &tips;
    dependencies.telemetry = &telemetry;
    dependencies.registry = &registry;
    dependencies.groupStateService.emplace(defaults);
    // Declared after `tips`, so it is destroyed before the store it points to. It needs neither a
    // filter store nor callbacks for this action.
    Bar withTips(dependencies);
    tips.donate(tipkey::exportAsLUTTip);
    EXPECT_TRUE(tips.isEligible(TipId::exportAsLUT));
    withTips.exportLUTTipActed();
    EXPECT_TRUE(tips.parameter(TipId::exportAsLUT, tipkey::hasBeenShown));
    EXPECT_FALSE(tips.isEligible(TipId::exportAsLUT));
}

// The slider panel's limit: the group's height on a phone (none: no limit);
// on a tablet at most 420, also for a group without a height.
TEST_F(ButtonsBottomTest, TheSliderPanelStopsAt420OnATablet) {
    struct Case {
        std::optional<double> content;
        bool pad;
        std::optional<double> expected;
    };
    // On a tablet the limit is the smaller of the height and 420: 500 becomes 420 and 225 stays.
    // On a phone 500 passes through unchanged.
    const Case cases[] = {{std::nullopt, false, std::nullopt},
                          {std::nullopt, true, 420.0},
                          {225.0, true, 225.0},
                          {340.0, false, 340.0},
                          {500.0, true, 420.0},
                          {500.0, false, 500.0}};
    for (const Case& c : cases)
        EXPECT_EQ(sliderPanelMaxHeight(c.content, c.pad), c.expected);

    // Color Grade is a group without a height, so the tablet limit applies by itself.
    make(true);
    open(SliderGroup::colorGrade);
    EXPECT_EQ(bar->panel()->maxHeight(), QVariant(420.0));
    // The device kind is handed over at construction, so the phone case needs a new controller.
    // That one starts collapsed, as open() expects.
    make(false);
    open(SliderGroup::colorGrade);
    // No limit reaches the view as an invalid QVariant, not as zero, which would read as a panel
    // of no height.
    EXPECT_FALSE(bar->panel()->maxHeight().isValid());
    // Grain has a height of 225, and the limit follows the tap without any time passing.
    bar->tapGroup("Grain");
    EXPECT_EQ(bar->panel()->maxHeight(), QVariant(225.0));
}

// Focus mode dims only while a group's content is on screen; the panel's
// background drops to 0.01 and its group view gets the focus flag.
TEST_F(ButtonsBottomTest, FocusModeDimsTheBarAndThePanel) {
    make();
    // Set before a group is open, the flag dims nothing yet but is remembered: opening the group
    // below brings the dimming without setting it again.
    bar->setSliderFocusActive(true);
    EXPECT_FALSE(bar->isFocusDimmed());
    open(SliderGroup::primaries);
    EXPECT_TRUE(bar->isFocusDimmed());
    EXPECT_DOUBLE_EQ(bar->barOpacity(), 0.01);
    EXPECT_DOUBLE_EQ(bar->panel()->backgroundOpacity(), 0.01);
    EXPECT_TRUE(bar->panel()->sliderFocusModeActive());
    bar->setFocusedSliderConfigId("exposure-id");
    EXPECT_EQ(bar->panel()->focusedSliderConfigId(), "exposure-id");
    // The group stays open, so the change comes from the flag alone. The bar returns to 1.0 but
    // the panel's background to 0.7, its normal opacity.
    bar->setSliderFocusActive(false);
    EXPECT_DOUBLE_EQ(bar->barOpacity(), 1.0);
    EXPECT_DOUBLE_EQ(bar->panel()->backgroundOpacity(), 0.7);
    EXPECT_FALSE(bar->panel()->sliderFocusModeActive());
}

// The group view is made for the open group with the compact environment
// and no chrome, and replaced when another group opens.
TEST_F(ButtonsBottomTest, AnotherGroupReplacesTheGroupView) {
    make();
    EXPECT_EQ(bar->panel()->group(), nullptr);
    open(SliderGroup::grain);
    // Borrowed from the panel, which replaces the view when another group opens; do not use this
    // pointer after the tap on Bloom.
    GroupedFilterSliderViewModel* grain = bar->panel()->group();
    ASSERT_NE(grain, nullptr);
    EXPECT_EQ(grain->group(), SliderGroup::grain);
    EXPECT_TRUE(grain->isOpen());
    EXPECT_FALSE(grain->showsBackground());
    EXPECT_FALSE(grain->clipCorners());
    EXPECT_TRUE(grain->showsTitle());
    EXPECT_TRUE(grain->showsInfo());
    EXPECT_FALSE(grain->showsOverflowMenu());
    EXPECT_TRUE(bar->panel()->shown());
    EXPECT_TRUE(bar->panel()->colorGradeUsesCompactStyle());
    EXPECT_FALSE(bar->panel()->colorGradeAllowsMultipleOpen());
    EXPECT_DOUBLE_EQ(bar->panel()->colorGradeRadius(), 130);

    // Created after Grain has opened, so it counts the switch alone. A count of 1 means that
    // leaving Grain and showing Bloom are announced together.
    QSignalSpy replaced(bar->panel(), &SliderGroupPanelModel::groupViewChanged);
    bar->tapGroup("Bloom");
    EXPECT_EQ(replaced.count(), 1);
    ASSERT_NE(bar->panel()->group(), nullptr);
    EXPECT_EQ(bar->panel()->group()->group(), SliderGroup::bloom);
    // Tapping the open group removes its view within the call, without a dispatcher run.
    bar->tapGroup("Bloom");
    EXPECT_EQ(bar->panel()->group(), nullptr);
    EXPECT_FALSE(bar->panel()->shown());
}

// The histogram is counted once the photo has rendered, after the Color
// Shift panel is made: its strip shows the counted bins at once.
TEST_F(ButtonsBottomTest, AHistogramCountedAfterThePanelIsMadeReachesTheHSLStrip) {
    // Registered before the group opens, because the panels are made along with the group's rows.
    // With no QML engine here it is the factory that matters, not the URL.
    registry.registerPanel("HSLFilterSlider",
                           {QUrl("qrc:/test/HSL.qml"),
                            [](QObject* parent) -> FilterPanelModel* { return new HSLPanelModel(parent); }});
    HistogramState histogram;
    Signal<> histogramChanged;
    Bar::Dependencies dependencies;
    dependencies.groupStateService.emplace(defaults);
    dependencies.telemetry = &telemetry;
    dependencies.registry = &registry;
    // The setter ignores writes, so the histogram flows one way, from the test to the controller.
    dependencies.hueHistogram =
        Binding<HistogramState>{[&] { return histogram; }, [](const HistogramState&) {}};
    // The signal carries no data. It says that something changed, and the bins themselves are read
    // through hueHistogram.
    dependencies.observeHistogram = [&](std::function<void()> changed) {
        return histogramChanged.connect([changed = std::move(changed)] { changed(); });
    };
    bar = std::make_unique<Bar>(dependencies);
    bar->setStore(store);
    open(SliderGroup::hsv);
    ASSERT_NE(bar->panel()->group(), nullptr);
    HSLPanelModel* strip = nullptr;
    // Rows have panels of different types; qobject_cast gives null for those that are not an
    // HSLPanelModel, which leaves `strip` on the matching one.
    for (QObject* row : bar->panel()->group()->rows())
        if (auto* panel = qobject_cast<HSLPanelModel*>(static_cast<FilterRowModel*>(row)->panel()))
            strip = panel;
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->histogram().isEmpty());

    // Assigning the bins notifies nobody; the send() below does. The three values are exact in
    // binary, so comparing floats widened to qreal for equality is sound.
    histogram.colorShiftSourceBins = {0.5f, 1.0f, 0.25f};
    histogramChanged.send();
    EXPECT_EQ(strip->histogram(), (QList<qreal>{0.5, 1.0, 0.25}));
}

// The header actions, sent by the group view where it has a control.
TEST_F(ButtonsBottomTest, HeaderActionsBecomeStoreChangesReportsAndTelemetry) {
    make();
    open(SliderGroup::primaries);
    SliderGroupPanelModel& panel = *bar->panel();
    // Taken after the group is open, so a difference below can come only from the header action.
    const auto before = store->snapshot();

    // ResetAll is accepted but has no effect at this level: no store change, edit, report or
    // event.
    panel.handleHeaderAction({HeaderGroupAction::ResetAll{}}, SliderGroup::primaries);
    EXPECT_EQ(store->snapshot(), before);
    EXPECT_TRUE(edits.empty());
    EXPECT_TRUE(openGroupReports.empty());
    EXPECT_TRUE(recorder->events().empty());

    // Switching the whole group off reports a single edit, not one per filter, and it carries the
    // exposure config.
    panel.handleHeaderAction({HeaderGroupAction::SetGroupEnabled{false}}, SliderGroup::primaries);
    EXPECT_FALSE(store->isGroupEnabled(SliderGroup::primaries));
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].config.type, EditorFilterTypes::exposure);
    EXPECT_FALSE(edits[0].isEditing);

    panel.handleHeaderAction({HeaderGroupAction::SetFilterEnabled{EditorFilterTypes::contrast, true}},
                             SliderGroup::primaries);
    EXPECT_TRUE(store->isEnabled(EditorFilterTypes::contrast));
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[1].config.type, EditorFilterTypes::contrast);
    EXPECT_FALSE(edits[1].isEditing);

    // Marked as still editing, unlike the two edits above. The update has to reach onEdit
    // unchanged, with that flag intact.
    const SliderConfigUpdate dragging{store->config(EditorFilterTypes::shadows), true};
    panel.handleHeaderAction({HeaderGroupAction::ConfigUpdate{dragging}}, SliderGroup::primaries);
    ASSERT_EQ(edits.size(), 3u);
    EXPECT_EQ(edits[2], dragging);

    // The info button of the group view itself.
    panel.group()->showInfo();
    // A total of one event also shows that none of the earlier actions logged anything.
    ASSERT_EQ(recorder->events().size(), 1u);
    const auto event = recorder->events()[0];
    EXPECT_EQ(event.name, "filter_info_selection");
    ASSERT_TRUE(event.parameters);
    EXPECT_EQ(std::get<std::string>(event.parameters->at("groupId")), "Light");
    EXPECT_EQ(std::get<std::string>(event.parameters->at("groupName")), title(SliderGroup::primaries));
    EXPECT_EQ(infoGroups, std::vector{SliderGroup::primaries});

    // Without the callback the event is still logged.
    bar->setCallbacks({});
    // Light is still the open group. The event names RGB Mixer, so the group passed with the
    // action counts, not the one on screen. This group also tells the id from the name, since its
    // title is "Channel Mixer".
    panel.handleHeaderAction({HeaderGroupAction::ShowInfo{}}, SliderGroup::rgbMixer);
    ASSERT_EQ(recorder->events().size(), 2u);
    EXPECT_EQ(std::get<std::string>(recorder->events()[1].parameters->at("groupId")), "RGB Mixer");
    EXPECT_EQ(std::get<std::string>(recorder->events()[1].parameters->at("groupName")), "Channel Mixer");
    EXPECT_EQ(infoGroups.size(), 1u);
}

// Toggle inserts or removes the raw value, keeps the selected wheels, saves
// and reports the new set.
TEST_F(ButtonsBottomTest, ToggleInsertsOrRemovesTheGroupAndReportsTheSet) {
    // Filled before make(), so the controller finds these groups open and this wheel selected.
    groupState.openGroups = {"Grain", "Bloom"};
    groupState.selectedColorGradeIds = {"Shadow"};
    make();
    open(SliderGroup::primaries);
    // Light was not in the set although its panel is on screen: opening a panel does not touch the
    // open groups. The toggle therefore inserts it, and the single report below shows that open()
    // sent none.
    bar->panel()->group()->toggleOpen();
    EXPECT_EQ(groupState.openGroups, (std::set<std::string>{"Bloom", "Grain", "Light"}));
    EXPECT_EQ(groupState.selectedColorGradeIds, std::vector<std::string>{"Shadow"});
    ASSERT_EQ(openGroupReports.size(), 1u);
    EXPECT_EQ(openGroupReports[0], groupState.openGroups);

    // Grain is in the set but is not the group on the panel; the toggle removes it, following the
    // group given with the action.
    bar->panel()->handleHeaderAction({HeaderGroupAction::Toggle{}}, SliderGroup::grain);
    EXPECT_EQ(groupState.openGroups, (std::set<std::string>{"Bloom", "Light"}));
    EXPECT_EQ(groupState.selectedColorGradeIds, std::vector<std::string>{"Shadow"});
    ASSERT_EQ(openGroupReports.size(), 2u);
    // A separate service loads the set from the defaults, so this checks what was saved and not
    // just the bound state.
    EXPECT_EQ(FilterGroupStateService(defaults).load().openGroups, groupState.openGroups);

    // Without the callback the toggle still changes the set, putting Grain back, while the number
    // of reports stays at 2.
    bar->setCallbacks({});
    bar->panel()->handleHeaderAction({HeaderGroupAction::Toggle{}}, SliderGroup::grain);
    EXPECT_TRUE(groupState.openGroups.contains("Grain"));
    EXPECT_EQ(openGroupReports.size(), 2u);
}

// Closing the last open group stores none open: reloading opens nothing
// (an empty text would read back as every group open).
TEST_F(ButtonsBottomTest, ClosingTheLastOpenGroupAndReloadingLeavesNoneOpen) {
    groupState.openGroups = {"Grain"};
    make();
    // No group has been opened here: the panel exists from the start and handles header actions
    // without a group view.
    bar->panel()->handleHeaderAction({HeaderGroupAction::Toggle{}}, SliderGroup::grain);
    EXPECT_TRUE(groupState.openGroups.empty());
    EXPECT_TRUE(FilterGroupStateService(defaults).load().openGroups.empty());
    // A second store on the same file checks what reached the disk. The path is spelled out
    // because freshDefaultsFile() would delete the file.
    DefaultsStore reread(std::filesystem::path(std::getenv("VELISTO_HOME")) / "bar-defaults.json");
    EXPECT_TRUE(FilterGroupStateService(reread).load().openGroups.empty());
}

// A fresh install opens every group; the first toggle stores raw values
// ("RGB Mixer", "Tone Curves"), never titles ("Channel Mixer", "RGB Curves").
TEST_F(ButtonsBottomTest, AFreshInstallStoresRawValues) {
    make(false, /*ownGroupState=*/true);
    // A copy from before the toggle, which serves as the baseline for the size check below.
    const FilterGroupState fresh = bar->filterGroupState();
    EXPECT_EQ(fresh, FilterGroupStateService::allOpen());
    bar->panel()->handleHeaderAction({HeaderGroupAction::Toggle{}}, SliderGroup::grain);
    // Reads the stored text itself; it is there because the toggle saved it.
    const auto stored = defaults.value<std::string>(FilterGroupStateService::defaultKey);
    ASSERT_TRUE(stored);
    const std::set<std::string> open = FilterGroupStateService::parse(*stored).openGroups;
    // Grain was open like the rest, so toggling it removes exactly one entry.
    EXPECT_EQ(open.size(), fresh.openGroups.size() - 1);
    EXPECT_FALSE(open.contains("Grain"));
    // Ids that do not map back to a group would be lost on reload, so each stored one has to
    // convert.
    for (const std::string& id : open)
        EXPECT_TRUE(fromRawValue<SliderGroup>(id)) << id;
    EXPECT_TRUE(open.contains("RGB Mixer"));
    EXPECT_FALSE(open.contains("Channel Mixer"));
    EXPECT_TRUE(open.contains("Tone Curves"));
    EXPECT_FALSE(open.contains("RGB Curves"));
}

// A burst of scroll requests: each replaced request scrolls when it is
// replaced, the last one 0.1 s after it came.
TEST_F(ButtonsBottomTest, AScrollBurstScrollsEachReplacedRequestAtOnceAndTheLastAfterTheDelay) {
    make();
    SliderGroupPanelModel& panel = *bar->panel();
    std::vector<std::pair<QString, QString>> scrolled;
    QObject::connect(&panel, &SliderGroupPanelModel::scrollRequested,
                     [&](const QString& id, const QString& anchor, int duration) {
                         scrolled.emplace_back(id, anchor);
                         EXPECT_EQ(duration, 200);
                     });
    // Time 0 of the burst. The request travels through a shared subject that the panel listens to,
    // not through a call on the panel.
    scrollToFilterSubject().send("Exposure");
    dispatcher->advance(40ms);
    EXPECT_TRUE(scrolled.empty());
    // At 40 ms, through the other subject. Exposure scrolls now, which shows that both subjects
    // share one pending request.
    scrollToFilterTypeSubject().send("contrast");
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_EQ(scrolled[0], std::pair(QString("Exposure"), QString("center")));
    dispatcher->advance(40ms);
    // At 80 ms, by a direct call, which replaces contrast in the same way.
    panel.scheduleScroll("Shadows", "center");
    ASSERT_EQ(scrolled.size(), 2u);
    EXPECT_EQ(scrolled[1].first, "contrast");
    // Moves the clock from 80 to 179 ms, past 100 and 140 ms, when the two replaced requests would
    // have been due. The count staying at 2 shows that they do not scroll twice.
    dispatcher->advance(99ms);
    EXPECT_EQ(scrolled.size(), 2u);
    EXPECT_TRUE(panel.hasPendingScroll());
    // Reaches 180 ms, which is 100 ms after the last request came at 80 ms.
    dispatcher->advance(1ms);
    ASSERT_EQ(scrolled.size(), 3u);
    EXPECT_EQ(scrolled[2].first, "Shadows");
    EXPECT_FALSE(panel.hasPendingScroll());
    // The replaced requests' own timers find nothing left to do.
    dispatcher->advance(1s);
    EXPECT_EQ(scrolled.size(), 3u);
}

} // namespace
} // namespace velisto
