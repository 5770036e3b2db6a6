/*
 * Checks the long list's view model without any view: groups, rows and panels are driven by direct
 * calls, and a ManualDispatcher stands in for time, so delayed scrolls happen only when a test
 * advances it. An action on a group or row changes the EditorFilters store and reports a
 * SliderConfigUpdate through onEdit; the tests look at both sides. The tests with their own
 * registry build the list by hand, since the registry and the histogram hooks are given in its
 * Dependencies at construction.
 */
#include "Views/FilterControls/LongFilterListViewModel.h"

#include "GradingTools/Store/ScrollRequests.h"
#include "TuCommon/DefaultsStore.h"
#include "TuCommon/ManualDispatcher.h"
#include "Views/FilterControls/AdjustControlItemModel.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterControls/FilterRowModel.h"
#include "Views/FilterControls/HSLPanelModel.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace velisto {
namespace {

class LongFilterListTest : public ::testing::Test {
protected:
    LongFilterListTest() : list(FilterGroupStateService(defaults), dependencies()) { list.setStore(store); }
    LongFilterListViewModel::Dependencies dependencies() {
        LongFilterListViewModel::Dependencies made;
        made.dispatcher = &dispatcher;
        made.onEdit = [this](const SliderConfigUpdate& update) { edits.push_back(update); };
        return made;
    }

    ManualDispatcher dispatcher;
    DefaultsStore defaults{std::filesystem::path{}};
    std::shared_ptr<EditorFilters> store = std::make_shared<EditorFilters>();
    std::vector<SliderConfigUpdate> edits;
    // The list is the last member because its constructor needs the others: dependencies() takes
    // the dispatcher's address and the defaults are passed in, and members are built in the order
    // of declaration.
    LongFilterListViewModel list;
};

TEST_F(LongFilterListTest, ToggleSavesOpensAndScrollsOnlyWhenOpening) {
    QSignalSpy scrolls(&list, &LongFilterListViewModel::scrollRequested);
    GroupedFilterSliderViewModel* grain = list.group(SliderGroup::grain);
    ASSERT_TRUE(grain->isOpen()); // first launch: every panel open

    grain->toggleOpen();
    EXPECT_FALSE(grain->isOpen());
    // Loads the state through a new service over the same defaults, which shows that closing was
    // saved and not just held in the list.
    EXPECT_FALSE(FilterGroupStateService(defaults).load().openGroups.contains("Grain"));
    dispatcher.advance(std::chrono::milliseconds(200));
    EXPECT_EQ(scrolls.count(), 0);

    grain->toggleOpen();
    EXPECT_TRUE(grain->isOpen());
    // 99 ms pass without a scroll and 2 more bring it, so the delay is tested to lie at a tenth of
    // a second, give or take 1 ms.
    dispatcher.advance(std::chrono::milliseconds(99));
    EXPECT_EQ(scrolls.count(), 0);
    dispatcher.advance(std::chrono::milliseconds(2));
    ASSERT_EQ(scrolls.count(), 1);
    EXPECT_EQ(scrolls[0][0].toString(), "Grain");
    EXPECT_EQ(scrolls[0][1].toString(), "top");
    // The signal carries the target, the edge to align to and the duration in milliseconds.
    EXPECT_EQ(scrolls[0][2].toInt(), 400);
    EXPECT_TRUE(edits.empty());
}

TEST_F(LongFilterListTest, DelayedRequestsWithinATenthScrollOnceToTheLast) {
    QSignalSpy scrolls(&list, &LongFilterListViewModel::scrollRequested);
    scrollToFilterSubject().send("Exposure-not-a-key");
    scrollToFilterSubject().send("contrast");
    dispatcher.advance(std::chrono::milliseconds(50));
    // Starts the wait again: 99 ms later the request for contrast is 149 ms old and would long
    // have fired, yet the count is still 0. At 101 ms only exposure comes through.
    scrollToFilterSubject().send("exposure");
    dispatcher.advance(std::chrono::milliseconds(99));
    EXPECT_EQ(scrolls.count(), 0);
    dispatcher.advance(std::chrono::milliseconds(2));
    ASSERT_EQ(scrolls.count(), 1);
    EXPECT_EQ(scrolls[0][0].toString(), "exposure");

    scrollToFilterSubject().send("Nope"); // names nothing: no scroll
    scrollToGroupSubject().send("Nope");
    dispatcher.advance(std::chrono::milliseconds(200));
    EXPECT_EQ(scrolls.count(), 1);
    scrollToGroupSubject().send("Bloom"); // at once, 0.3 s
    // No advance in between: a group request does not wait for the dispatcher.
    ASSERT_EQ(scrolls.count(), 2);
    EXPECT_EQ(scrolls[1][2].toInt(), 300);
}

TEST_F(LongFilterListTest, EnableActionsChangeTheStoreAndReportTheRecord) {
    GroupedFilterSliderViewModel* light = list.group(SliderGroup::primaries);
    ASSERT_TRUE(light->isEnabled());
    light->tapTitle();
    EXPECT_FALSE(store->isGroupEnabled(SliderGroup::primaries));
    EXPECT_FALSE(light->isEnabled());
    EXPECT_EQ(light->contentOpacity(), 0.5);
    ASSERT_EQ(edits.size(), 1u);
    // The whole group is switched but one update is sent, and it carries the exposure record,
    // which is also the group's first row.
    EXPECT_EQ(edits[0].config.type, EditorFilterTypes::exposure);
    EXPECT_FALSE(edits[0].isEditing);

    // The plain slider row's title tap switches its own filter.
    auto* exposureRow = qobject_cast<AdjustControlItemModel*>(
        static_cast<FilterRowModel*>(light->rows().at(0))->panelModel());
    ASSERT_TRUE(exposureRow);
    EXPECT_EQ(exposureRow->rowOpacity(), 0.5);
    // Switching this one filter back on works from within the switched-off group and again sends
    // one update.
    exposureRow->tapTitle();
    EXPECT_TRUE(store->isEnabled(EditorFilterTypes::exposure));
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_EQ(edits[1].config.type, EditorFilterTypes::exposure);

    // Toning curves cannot be switched as a whole.
    list.group(SliderGroup::toneCurves)->tapTitle();
    EXPECT_EQ(edits.size(), 2u);
}

TEST_F(LongFilterListTest, RowsEditTheStoreReportAndSurviveRebuilds) {
    GroupedFilterSliderViewModel* light = list.group(SliderGroup::primaries);
    // rows() hands out plain QObject pointers, so this cast relies on the entries being
    // FilterRowModel. The panel differs by filter, hence qobject_cast, which gives null for
    // another type.
    auto* row = static_cast<FilterRowModel*>(light->rows().at(0));
    auto* exposure = qobject_cast<AdjustControlItemModel*>(row->panelModel());
    ASSERT_TRUE(exposure);
    exposure->editingChanged(true);
    // The value goes to the store without a report of its own; only the two editingChanged calls
    // report, so edits has 2 entries and the second one carries 0.5.
    exposure->userChangedValue(0.5);
    exposure->editingChanged(false);
    EXPECT_DOUBLE_EQ(store->config(EditorFilterTypes::exposure).value.sliderValue().currentValue, 0.5);
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_TRUE(edits[0].isEditing);
    EXPECT_FALSE(edits[1].isEditing);
    EXPECT_DOUBLE_EQ(edits[1].config.value.sliderValue().currentValue, 0.5);
    EXPECT_TRUE(light->hasChanges());
    EXPECT_EQ(light->rows().at(0), row); // kept across the store's change

    // Closed with changes: a heavy title.
    light->toggleOpen();
    EXPECT_TRUE(light->titleIsHeavy());

    // An unregistered panel kind shows a labelled placeholder; crop nothing.
    auto* bloom = static_cast<FilterRowModel*>(list.group(SliderGroup::bloom)->rows().at(0));
    EXPECT_TRUE(bloom->component().isEmpty());
    EXPECT_TRUE(bloom->placeholderText().contains("BloomFilterSlider"));
}

TEST(LongFilterListHistogram, AHistogramCountedAfterTheRowsAreMadeReachesTheHSLPanel) {
    // The histogram's owner: it is counted only once the photo has rendered,
    // after the list has made its rows.
    HistogramState histogram;
    Signal<> histogramChanged;
    ManualDispatcher dispatcher;
    DefaultsStore defaults{std::filesystem::path{}};
    FilterPanelRegistry registry;
    registry.registerPanel("HSLFilterSlider", {QUrl("qrc:/test/HSL.qml"),
                                               [](QObject* parent) -> FilterPanelModel* { return new HSLPanelModel(parent); }});
    LongFilterListViewModel::Dependencies dependencies;
    dependencies.registry = &registry;
    dependencies.dispatcher = &dispatcher;
    // Read-only for the list: the getter copies the current histogram at each read, the setter
    // drops what it is given.
    dependencies.hueHistogram = Binding<HistogramState>{[&] { return histogram; }, [](const HistogramState&) {}};
    // Lets the list ask to be called on each send of histogramChanged; the connection made here is
    // returned to it.
    dependencies.observeHistogram = [&](std::function<void()> changed) {
        return histogramChanged.connect([changed = std::move(changed)] { changed(); });
    };
    LongFilterListViewModel list(FilterGroupStateService(defaults), dependencies);
    list.setStore(std::make_shared<EditorFilters>());

    HSLPanelModel* hsl = nullptr;
    // qobject_cast gives null for rows of other kinds, so hsl ends up pointing at the HSL panel
    // wherever its group stands.
    for (QObject* group : list.groups())
        for (QObject* row : static_cast<GroupedFilterSliderViewModel*>(group)->rows())
            if (auto* panel = qobject_cast<HSLPanelModel*>(static_cast<FilterRowModel*>(row)->panel()))
                hsl = panel;
    ASSERT_TRUE(hsl);
    EXPECT_TRUE(hsl->histogram().isEmpty());

    QSignalSpy shown(hsl, &HSLPanelModel::histogramChanged);
    // These values have an exact float form, so they equal the qreal list below without a
    // tolerance.
    histogram.colorShiftSourceBins = {0.5f, 1.0f, 0.25f};
    histogramChanged.send();
    EXPECT_EQ(hsl->histogram(), (QList<qreal>{0.5, 1.0, 0.25}));
    EXPECT_EQ(shown.count(), 1);

    histogramChanged.send(); // nothing new: no redraw
    EXPECT_EQ(shown.count(), 1);
    histogram.colorShiftSourceBins.clear(); // a picture without one drops the strip
    histogramChanged.send();
    EXPECT_TRUE(hsl->histogram().isEmpty());
}

// A panel module's model, keeping what it was made with.
class RecordingPanel : public FilterPanelModel {
public:
    using FilterPanelModel::FilterPanelModel;
    void setContext(const FilterPanelContext& context) override {
        // The copied context keeps its bindings and callbacks, and the test calls them as a real
        // panel would.
        last = context;
        ++contexts;
    }
    void refresh() override {}
    FilterPanelContext last;
    int contexts = 0;
};

TEST(LongFilterListRegistry, RegisteredPanelsAndAccessoriesGetTheirContext) {
    FilterPanelRegistry registry;
    registerFilterControlsPanels(registry);
    const auto recording = [](QObject* parent) -> FilterPanelModel* { return new RecordingPanel(parent); };
    registry.registerPanel("BloomFilterSlider", {QUrl("qrc:/test/Bloom.qml"), recording});
    registry.registerPanel("ToneCurveFilterSliderPresetsView", {QUrl("qrc:/test/Presets.qml"), recording});

    ManualDispatcher dispatcher;
    DefaultsStore defaults{std::filesystem::path{}};
    std::vector<SliderConfigUpdate> edits;
    LongFilterListViewModel::Dependencies dependencies;
    dependencies.registry = &registry;
    dependencies.dispatcher = &dispatcher;
    dependencies.onEdit = [&](const SliderConfigUpdate& update) { edits.push_back(update); };
    LongFilterListViewModel list(FilterGroupStateService(defaults), dependencies);
    auto store = std::make_shared<EditorFilters>();
    list.setStore(store);

    auto* bloomRow = static_cast<FilterRowModel*>(list.group(SliderGroup::bloom)->rows().at(0));
    EXPECT_EQ(bloomRow->component(), QUrl("qrc:/test/Bloom.qml"));
    auto* bloom = static_cast<RecordingPanel*>(bloomRow->panel());
    ASSERT_TRUE(bloom);
    EXPECT_EQ(bloom->last.filter.get().type, EditorFilterTypes::bloom);
    // The panel passes just the editing flag; the update that arrives already carries the record,
    // here bloom's.
    bloom->last.onEdit(false);
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].config.type, EditorFilterTypes::bloom);

    EXPECT_FALSE(list.group(SliderGroup::bloom)->accessory());
    auto* accessoryRow = static_cast<FilterRowModel*>(list.group(SliderGroup::toneCurves)->accessory());
    ASSERT_TRUE(accessoryRow);
    auto* presets = static_cast<RecordingPanel*>(accessoryRow->panel());
    ASSERT_EQ(presets->last.toggles.size(), 1u);
    // Works as an accessory would: it finds the tone curves record among the toggles, and set both
    // writes the store and sends one update that is not an edit in progress.
    auto curves = lookupAdapter<EditorFilterValue::ToneCurves>(presets->last.toggles, presets->last.onAction);
    auto edited = curves.get();
    edited.rgb.points = {0, 0.3, 0.5, 0.7, 1};
    curves.set(edited);
    ASSERT_EQ(edits.size(), 2u);
    EXPECT_FALSE(edits[1].isEditing);
    EXPECT_TRUE(store->config(EditorFilterTypes::toneCurves).value.toneCurvesValue() == edited);

    // The owner's wheel selection reaches every panel and is not saved.
    bloom->last.selectedColorGradeIds.set({"Shadow"});
    // Written through bloom's context and read from the list, so the selection is one shared state
    // and not a copy per panel.
    EXPECT_EQ(list.groupState().selectedColorGradeIds, (std::vector<std::string>{"Shadow"}));
}

} // namespace
} // namespace velisto
