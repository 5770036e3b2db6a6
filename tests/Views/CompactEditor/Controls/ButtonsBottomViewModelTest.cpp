/*
 * Checks the state of the bottom bar: which tab is selected and shown, which panel is open and
 * which rows are visible. A tab choice starts a transition whose steps run at once or after delays
 * on the main dispatcher. Here that is a manual one, so time moves only when a test advances it.
 * Leaving a tab can store its open panel, and coming back then reopens it. The QML face wraps a
 * view model, its own or a shared one, and turns the model's changes into Qt signals.
 */
#include "Views/CompactEditor/Controls/ButtonsBottomViewModel.h"

#include "Views/CompactEditor/Controls/ButtonsBottomModel.h"

#include "TuCommon/ManualDispatcher.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace velisto {
namespace {

using namespace std::chrono_literals;
using Tab = FirstButtonType;

// The bar's visible state in one comparable value.
struct BarState {
    std::optional<Tab> selected;
    std::optional<Tab> visible;
    std::optional<SliderGroup> group;
    bool base = false;
    bool groups = false;
    bool content = false;
    bool operator==(const BarState&) const = default;
};

// GoogleTest finds this by its name and the argument's namespace and prints a failed comparison
// with it instead of raw bytes. A dash stands for no tab or no panel.
void PrintTo(const BarState& s, std::ostream* os) {
    auto tab = [](std::optional<Tab> t) { return t ? std::to_string(int(*t)) : std::string("-"); };
    *os << "{sel " << tab(s.selected) << " vis " << tab(s.visible) << " group "
        << (s.group ? std::string(rawValue(*s.group)) : "-") << " base " << s.base << " groups " << s.groups
        << " content " << s.content << "}";
}

// The members are public because the scripts reach the fixture through a plain BottomBarTest
// reference, and a test body, being in a derived class, could not use protected ones that way.
class BottomBarTest : public ::testing::Test {
public:
    // Delayed steps go to this dispatcher, so it has to be in place before the first transition.
    void SetUp() override { setMainDispatcher(dispatcher); }
    void TearDown() override { setMainDispatcher(nullptr); }

    BarState state() const {
        return {bar.selectedFirstButton(), bar.visiblePrimary(),   bar.selectedSliderGroup(),
                bar.showExpandedBase(),    bar.showFilterGroups(), bar.showContent()};
    }
    // One second is well past the 100 ms after which the panel list appears, so the transitions
    // here are at rest afterwards.
    void settle() { dispatcher->advance(1s); }

    std::shared_ptr<ManualDispatcher> dispatcher = std::make_shared<ManualDispatcher>();
    ButtonsBottomViewModel bar;
};

// One script per case: what the user does, then the resting state.
TEST_F(BottomBarTest, ScriptsEndInTheirRestingStates) {
    struct Case {
        const char* name;
        // The script gets a fresh model and the fixture, whose settle() lets time pass.
        std::function<void(ButtonsBottomViewModel&, BottomBarTest&)> script;
        BarState expected;
        std::optional<std::string> scrollToId;
    };
    const SliderGroup grain = SliderGroup::grain;
    const SliderGroup bloom = SliderGroup::bloom;
    const Case cases[] = {
        {"filters without a remembered panel",
         [](auto& b, auto& t) {
             b.selectFirstButton(Tab::filters);
             t.settle();
         },
         {Tab::filters, Tab::filters, std::nullopt, true, true, false},
         std::nullopt},
        {"filters reopens its remembered panel",
         [&](auto& b, auto& t) {
             b.selectFirstButton(Tab::filters);
             b.selectSliderGroup(grain);
             b.closePanel();
             t.settle();
             // Cleared so that the expected Grain can only come from the reopening that follows.
             b.setScrollToId(std::nullopt);
             // The whole state must be reached before this call returns, unlike a first opening,
             // where the panel list comes a step later.
             b.selectFirstButton(Tab::filters);
             // immediate: no time passes
         },
         {Tab::filters, Tab::filters, grain, true, true, true},
         "Grain"},
        {"film and back keep each tab's panel",
         [&](auto& b, auto& t) {
             b.selectFirstButton(Tab::filters);
             b.selectSliderGroup(grain);
             // Leaving Filters stores grain for it. Leaving Film further down stores bloom in the
             // same way, and the way back must reopen grain, not bloom.
             b.selectFirstButton(Tab::film);
             t.settle();
             b.selectSliderGroup(bloom);
             b.selectFirstButton(Tab::filters);
             t.settle();
             EXPECT_EQ(b.savedFilmSelection(), bloom);
         },
         {Tab::filters, Tab::filters, grain, true, true, true},
         "Grain"},
        {"presets through selectFirstButton remembers the panel",
         [&](auto& b, auto& t) {
             b.selectFirstButton(Tab::filters);
             b.selectSliderGroup(grain);
             // selectFirstButton stores the open panel and clears the selection. showTab in the
             // next case does neither, so grain stays selected there while the panel list is
             // hidden.
             b.selectFirstButton(Tab::presets);
             t.settle();
             EXPECT_EQ(b.savedMainSelection(), grain);
         },
         {Tab::presets, Tab::presets, std::nullopt, true, true, false},
         "Grain"},
        {"presets directly remembers nothing",
         [&](auto& b, auto& t) {
             b.selectFirstButton(Tab::filters);
             b.selectSliderGroup(grain);
             b.showTab(Tab::presets);
             t.settle();
             EXPECT_EQ(b.savedMainSelection(), std::nullopt);
         },
         {Tab::presets, Tab::presets, grain, true, false, false},
         "Grain"},
        {"closePanel on presets",
         [](auto& b, auto& t) {
             b.showTab(Tab::presets);
             t.settle();
             // No panel was open under Presets, so closing must leave both stores empty.
             b.closePanel();
             t.settle();
             EXPECT_EQ(b.savedMainSelection(), std::nullopt);
             EXPECT_EQ(b.savedFilmSelection(), std::nullopt);
         },
         {std::nullopt, std::nullopt, std::nullopt, false, false, false},
         std::nullopt},
        {"filtersContent without a panel changes nothing",
         [](auto& b, auto&) {
             // The tab is set without a transition, so visiblePrimary stays empty, and with no
             // panel selected the run below has no content to show.
             b.setSelectedFirstButton(Tab::filters);
             b.runTransition(ButtonsBottomViewModel::BottomPanelTarget::filtersContent,
                             TransitionStyle::immediate);
         },
         {Tab::filters, std::nullopt, std::nullopt, false, false, false},
         std::nullopt},
        {"openSliderGroup of a film panel",
         [&](auto& b, auto&) { b.openSliderGroup(bloom); },
         {Tab::filters, Tab::filters, bloom, true, true, true},
         "Bloom"},
        {"a collapse cancelled after its first step, no new tab",
         [](auto& b, auto& t) {
             b.selectFirstButton(Tab::filters);
             t.settle();
             b.closePanel();
             // The first step of a collapse happens inside closePanel: the content is hidden while
             // the panel list still stands. Cancelling at this point must not leave the bar half
             // open, so the expected state is fully cleared.
             EXPECT_FALSE(b.showContent());
             EXPECT_TRUE(b.showFilterGroups());
             b.cancelTransition();
         },
         {std::nullopt, std::nullopt, std::nullopt, false, false, false},
         std::nullopt},
        {"a collapse cancelled by choosing a tab keeps the new tab",
         [&](auto& b, auto& t) {
             b.selectFirstButton(Tab::filters);
             t.settle();
             b.closePanel();
             // This arrives before the remaining steps of the collapse have run, and they must not
             // wipe the tab just chosen.
             b.selectFirstButton(Tab::film);
             t.settle();
         },
         {Tab::film, Tab::film, std::nullopt, true, true, false},
         std::nullopt},
        {"a collapse cancelled by the same tab again reopens it",
         [&](auto& b, auto& t) {
             b.selectFirstButton(Tab::filters);
             t.settle();
             b.closePanel();
             b.selectFirstButton(Tab::filters);
             t.settle();
         },
         {Tab::filters, Tab::filters, std::nullopt, true, true, false},
         std::nullopt},
        {"a collapse cancelled by the masks button keeps masks",
         [&](auto& b, auto& t) {
             b.selectFirstButton(Tab::filters);
             t.settle();
             b.closePanel();
             // showTab, too, has to win over the collapse still under way, although it takes
             // another path than selectFirstButton.
             b.showTab(Tab::masks);
             t.settle();
         },
         {Tab::masks, Tab::masks, std::nullopt, true, false, false},
         std::nullopt},
        {"an automatic run's masks tab and back shows the Filters panel list",
         [&](auto& b, auto& t) {
             b.openSliderGroup(SliderGroup::bloom);
             t.settle();
             // The way through Masks drops the open panel, so Filters returns with its list only,
             // while the scroll target still names Bloom.
             b.showMasksTab();
             t.settle();
             b.showFiltersTab();
             t.settle();
         },
         {Tab::filters, Tab::filters, std::nullopt, true, true, false},
         "Bloom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new model for each case keeps remembered panels from reaching the next one; only the
        // dispatcher is shared.
        auto model = std::make_unique<ButtonsBottomViewModel>();
        c.script(*model, *this);
        const BarState s{model->selectedFirstButton(), model->visiblePrimary(),
                         model->selectedSliderGroup(), model->showExpandedBase(),
                         model->showFilterGroups(),    model->showContent()};
        EXPECT_EQ(s, c.expected);
        EXPECT_EQ(model->scrollToId(), c.scrollToId);
        EXPECT_FALSE(model->isTransitionRunning());
    }
}

TEST_F(BottomBarTest, StaggeredStepsArePacedAndEqualWritesNotifyOnce) {
    // Counts the notifications by property name, so a second one for an equal write would show up
    // as 2.
    std::map<std::string, int> notes;
    auto sub = bar.changed.connect([&](const char* name) { ++notes[name]; });
    bar.selectFirstButton(Tab::filters);
    // The tab row and base row at once, the panel list a step later.
    EXPECT_EQ(bar.visiblePrimary(), Tab::filters);
    EXPECT_TRUE(bar.showExpandedBase());
    EXPECT_FALSE(bar.showFilterGroups());
    // The list is due 100 ms after the start: at 99 ms it must still be hidden, and one more
    // millisecond brings it.
    dispatcher->advance(99ms);
    EXPECT_FALSE(bar.showFilterGroups());
    dispatcher->advance(1ms);
    EXPECT_TRUE(bar.showFilterGroups());

    bar.setShowContent(true);
    bar.setShowContent(true);
    EXPECT_EQ(notes["showContent"], 1);
    EXPECT_EQ(notes["showExpandedBase"], 1);
}

TEST_F(BottomBarTest, HeightsAndVisibleGroups) {
    EXPECT_EQ(bar.contentPanelHeight(), 400);
    // An empty height means the panel has no number of its own, which differs from the 400 that
    // applies while no panel is selected.
    const std::pair<SliderGroup, std::optional<double>> heights[] = {
        {SliderGroup::luts, std::nullopt},   {SliderGroup::tetra, std::nullopt},
        {SliderGroup::colorSeparation, 250}, {SliderGroup::colorSlice, 320},
        {SliderGroup::blanking, 320},        {SliderGroup::rgbMixer, 340},
        {SliderGroup::grain, 225},           {SliderGroup::bloom, 225},
    };
    for (auto [group, height] : heights) {
        bar.setSelectedSliderGroup(group);
        EXPECT_EQ(bar.contentPanelHeight(), height) << rawValue(group);
    }

    EXPECT_EQ(bar.bottomChromeHeight(), 0);
    bar.showTab(Tab::presets);
    EXPECT_EQ(bar.bottomChromeHeight(), 52);
    bar.setSelectedFirstButton(Tab::filters);
    bar.setMainSectionHeight(90);
    bar.setShowContent(true);
    // These two make the content part negative: 200 - 260 = -60, which together with the section's
    // 90 gives 30.
    bar.setOverlayContentHeight(200);
    bar.setContentSize({390, 260});
    EXPECT_EQ(bar.bottomChromeHeight(), -60 + 90); // returned as computed, negative content part kept

    // With the film panel off, Filters lists as many groups as no tab at all, 32, and Film 16.
    // Switched on, it leaves Filters with 16 as well.
    bar.setFilmPanelEnabled(false);
    bar.setSelectedFirstButton(std::nullopt);
    EXPECT_EQ(bar.visibleSliderGroups().size(), 32u);
    bar.setSelectedFirstButton(Tab::filters);
    EXPECT_EQ(bar.visibleSliderGroups().size(), 32u);
    bar.setSelectedFirstButton(Tab::film);
    EXPECT_EQ(bar.visibleSliderGroups().size(), 16u);
    bar.setFilmPanelEnabled(true);
    bar.setSelectedFirstButton(Tab::filters);
    EXPECT_EQ(bar.visibleSliderGroups().front(), SliderGroup::colorSpaceTransform);
    EXPECT_EQ(bar.visibleSliderGroups().size(), 16u);
}

// The tab buttons: a second tap on the selected tab collapses the bar;
// Presets and Masks select without remembering the open panel.
TEST_F(BottomBarTest, TabButtonTapsOpenOrCollapse) {
    struct Case {
        const char* name;
        std::vector<Tab> taps;
        BarState expected;
        std::optional<SliderGroup> savedMain;
    };
    const Case cases[] = {
        {"filters", {Tab::filters}, {Tab::filters, Tab::filters, std::nullopt, true, true, false}, {}},
        {"filters twice", {Tab::filters, Tab::filters}, {}, {}},
        {"film then filters",
         {Tab::film, Tab::filters},
         {Tab::filters, Tab::filters, {}, true, true, false},
         {}},
        {"masks", {Tab::masks}, {Tab::masks, Tab::masks, {}, true, false, false}, {}},
        {"masks twice", {Tab::masks, Tab::masks}, {}, {}},
        {"export LUT opens nothing", {Tab::exportLUT}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ButtonsBottomViewModel model;
        for (Tab tab : c.taps) {
            // A settle follows each tap, so the second tap meets a bar at rest and not one that is
            // still opening.
            model.tabButtonTapped(tab);
            settle();
        }
        const BarState s{model.selectedFirstButton(), model.visiblePrimary(),   model.selectedSliderGroup(),
                         model.showExpandedBase(),    model.showFilterGroups(), model.showContent()};
        EXPECT_EQ(s, c.expected);
        EXPECT_EQ(model.savedMainSelection(), c.savedMain);
    }

    // A panel open under Filters survives a tap on Presets only through
    // the bar's own remembering, which the Presets button skips.
    bar.tabButtonTapped(Tab::filters);
    bar.selectSliderGroup(SliderGroup::grain);
    bar.tabButtonTapped(Tab::presets);
    settle();
    EXPECT_EQ(bar.savedMainSelection(), std::nullopt);
    EXPECT_EQ(bar.selectedFirstButton(), Tab::presets);
}

// The QML face: one signal per property, only on real changes, derived
// values included; panels by raw value.
TEST_F(BottomBarTest, FaceAnnouncesEachRealChangeOnce) {
    // The spies are attached before the first change, since they count only what is emitted
    // afterwards.
    ButtonsBottomModel face;
    QSignalSpy selected(&face, &ButtonsBottomModel::selectedFirstButtonChanged);
    QSignalSpy groups(&face, &ButtonsBottomModel::showFilterGroupsChanged);
    QSignalSpy open(&face, &ButtonsBottomModel::isSliderGroupOpenChanged);
    QSignalSpy height(&face, &ButtonsBottomModel::contentPanelHeightChanged);
    QSignalSpy chrome(&face, &ButtonsBottomModel::bottomChromeHeightChanged);
    QSignalSpy visible(&face, &ButtonsBottomModel::visibleSliderGroupsChanged);

    EXPECT_EQ(face.selectedFirstButton(), ButtonsBottomModel::NoTab);
    EXPECT_EQ(face.contentPanelHeight(), QVariant(400.0));
    face.tapTab(ButtonsBottomModel::Filters);
    settle();
    EXPECT_EQ(face.selectedFirstButton(), ButtonsBottomModel::Filters);
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(groups.count(), 1);
    EXPECT_EQ(open.count(), 0);    // no panel yet
    EXPECT_EQ(visible.count(), 0); // the Filters list was the list already

    face.selectSliderGroup("Grain");
    EXPECT_EQ(face.selectedSliderGroup(), "Grain");
    EXPECT_TRUE(face.isSliderGroupOpen());
    EXPECT_TRUE(face.showContent());
    EXPECT_EQ(open.count(), 1);
    // The height goes from 400 with no panel to 225 for Grain, so selecting a panel has to
    // announce this derived value too.
    EXPECT_EQ(height.count(), 1);
    EXPECT_EQ(face.contentPanelHeight(), QVariant(225.0));
    EXPECT_EQ(face.scrollToId(), "Grain");

    face.selectSliderGroup("Look Up Tables?"); // not a panel: nothing
    // The content is already shown, so this write repeats the value and must stay silent.
    face.setShowContent(true);
    EXPECT_EQ(open.count(), 1);
    face.setMainSectionHeight(90);
    face.setMainSectionHeight(90);
    // One signal in all: opening the tab and the panel left the chrome height as it was, and the
    // second write of 90 equals the first.
    EXPECT_EQ(chrome.count(), 1);
    EXPECT_EQ(face.bottomChromeHeight(), 90);

    face.openSliderGroup("LUTs");
    // LUTs has an empty height, which reaches QML as an invalid QVariant and not as a number.
    EXPECT_FALSE(face.contentPanelHeight().isValid());
    face.tapTab(ButtonsBottomModel::Film);
    settle();
    EXPECT_EQ(visible.count(), 1);
    EXPECT_EQ(face.visibleSliderGroups().size(), 16);
    // Tapping Film stored the panel that was open under Filters, which a tap on Presets does not
    // do.
    EXPECT_EQ(face.savedMainSelection(), "LUTs");

    // A model the screen made and shares: the face follows its writes.
    auto shared = std::make_shared<ButtonsBottomViewModel>();
    ButtonsBottomModel follower(shared);
    QSignalSpy primary(&follower, &ButtonsBottomModel::visiblePrimaryChanged);
    // Written on the model and not through the face, so the signal shows that the face listens to
    // the model it was given.
    shared->openSliderGroup(SliderGroup::bloom);
    EXPECT_EQ(follower.visiblePrimary(), ButtonsBottomModel::Filters);
    EXPECT_EQ(follower.selectedSliderGroup(), "Bloom");
    EXPECT_EQ(primary.count(), 1);
    EXPECT_EQ(follower.viewModel(), shared);
}

} // namespace
} // namespace velisto
