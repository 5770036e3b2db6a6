/*
 * Tests the full colour grading panel, a list of four rows that open and close, from its plain
 * rules up to stored edits. Which rows are open is kept by the owner, in a list the panel reaches
 * through a getter and a setter in its context; opening a row changes that list and sends the
 * row's id to the shared scroll subject. Colour and blend edits go to the record and the edit
 * reports, and the start of an edit also calls back to retire a tip. Tests that use the fixture's
 * panel call make() first.
 */
#include "../FilterControls/PanelFixture.h"

#include "GradingTools/Store/ScrollRequests.h"
#include "Platform/UI/TipsStore.h"
#include "Views/FilterControls/FilterPanelRegistry.h"
#include "Views/FilterSliders/ColorGradeFilterSliderModel.h"
#include "Views/FilterSliders/FilterSliderPanels.h"

namespace velisto {
namespace {

using Ids = std::vector<std::string>;

TEST(ColorGradeOpenRule, OpensAndClosesRowsByTheMultipleOpenRule) {
    struct Case {
        std::string name;
        Ids start;
        std::string id;
        bool open;
        // Matters to opening alone. Closing takes no such setting and works the same in both
        // modes.
        bool multiple;
        Ids expected;
    };
    // The lists keep the order in which rows were opened: a new id goes to the end, and an id
    // already listed keeps its place.
    const std::vector<Case> cases{
        {"single open replaces", {"Shadow"}, "Midtone", true, false, {"Midtone"}},
        {"multiple open appends", {"Shadow"}, "Midtone", true, true, {"Shadow", "Midtone"}},
        {"a listed id is not added twice",
         {"Shadow", "Midtone"},
         "Shadow",
         true,
         true,
         {"Shadow", "Midtone"}},
        {"closing removes every copy, keeping order",
         {"Global", "Shadow", "Midtone", "Shadow"},
         "Shadow",
         false,
         true,
         {"Global", "Midtone"}},
        {"closing an unlisted row changes nothing", {"Global"}, "Shadow", false, true, {"Global"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.open ? openingRow(c.start, c.id, c.multiple) : closingRow(c.start, c.id), c.expected);
    }
}

TEST(ColorGradeSwatchRule, FollowsTheColourAndTheOpenState) {
    const Color black70{0, 0, 0, 0.7f};
    const Color black20{0, 0, 0, 0.2f};
    const Color white{1, 1, 1, 1};
    const Color red{1, 0, 0, 1};
    const Color clear{0, 0, 0, 0};
    struct Case {
        std::string name;
        std::optional<RGB> colour;
        bool open;
        ColorGradeSwatch expected;
    };
    // A missing colour is not treated as white: it has a clear part where white has a translucent
    // black one. The number is 20 for an open row; a closed row has 5, or 1 when its colour is
    // nearly white, as 0.995 still is.
    const std::vector<Case> cases{
        {"open, neutral", RGB{1, 1, 1}, true, {editorAccentColor, black70, editorAccentColor, 20}},
        {"open, red", RGB{1, 0, 0}, true, {white, red, red, 20}},
        {"open, no colour", std::nullopt, true, {white, clear, editorAccentColor, 20}},
        {"closed, nearly white", RGB{0.995, 1, 1}, false, {editorAccentColor, black20, editorAccentColor, 1}},
        {"closed, red", RGB{1, 0, 0}, false, {white, red, red, 5}},
        {"closed, no colour", std::nullopt, false, {white, clear, editorAccentColor, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(colorGradeSwatch(c.colour, c.open), c.expected);
    }
}

TEST(ColorGradeBackground, TintAndStopsFollowTheSaturation) {
    EXPECT_EQ(colorGradeBackgroundTint(RGB{1, 0, 0}), (Color{1, 0, 0, 1}));
    // The alpha is the colour's saturation: for 1, 0.5, 0.5 that is (1 - 0.5) / 1 = 0.5. White has
    // saturation 0 but still gets 0.03, and a missing colour gets a tenth of that.
    EXPECT_FLOAT_EQ(colorGradeBackgroundTint(RGB{1, 0.5, 0.5}).alpha, 0.5f);
    EXPECT_FLOAT_EQ(colorGradeBackgroundTint(RGB{1, 1, 1}).alpha, 0.03f);
    EXPECT_FLOAT_EQ(colorGradeBackgroundTint(std::nullopt).alpha, 0.003f);
    const std::vector<Color> stops = colorGradeBackgroundColors(Color{1, 0, 0, 0.5f});
    ASSERT_EQ(stops.size(), 7u);
    // Measured against the tint's alpha of 0.5, these stops are 1, 0, 30, 2, 1, 5 and 0 percent.
    const float expected[] = {0.005f, 0, 0.15f, 0.01f, 0.005f, 0.025f, 0};
    for (std::size_t i = 0; i < stops.size(); ++i) {
        EXPECT_FLOAT_EQ(stops[i].alpha, expected[i]) << i;
        // A fully clear stop made from black instead would darken the gradient wherever colours
        // are blended without premultiplied alpha.
        EXPECT_EQ(stops[i].red, 1.0f) << "clear keeps the tint's colour";
    }
}

class ColorGradePanelTest : public test::PanelFixture {
protected:
    void SetUp() override {
        type = test::filterTypeHolding(EditorFilterValue::Case::colorGrade);
        context = contextFor(type);
        // The test plays the owner: the panel reads and replaces this list through the two
        // functions and the assertions look at the list directly.
        context.selectedColorGradeIds = {[this] { return selected; },
                                         [this](const Ids& ids) { selected = ids; }};
        // Records the ids sent to the shared subject. The subscription is held in a member so that
        // it lasts for the whole test.
        scrolls =
            scrollToFilterSubject().subscribe([this](const std::string& id) { scrolled.push_back(id); });
    }
    // Kept apart from SetUp because the registry test needs the prepared context but gets its
    // panel from the registry. The callback counts how often the panel asks for the tip to be
    // retired.
    void make() {
        panel = std::make_unique<ColorGradeFilterSliderModel>([this] { ++tipRetirements; });
        panel->setContext(context);
    }
    payload::ColorGrading value() const { return *record(type).value.get<payload::ColorGrading>(); }

    EditorFilterTypes type{};
    FilterPanelContext context;
    Ids selected;
    Ids scrolled;
    // Declared after the list its callback fills, so it is destroyed before that list.
    Subscription scrolls;
    int tipRetirements = 0;
    // Declared last and so destroyed first: its callbacks reach into the open list and the counter
    // above.
    std::unique_ptr<ColorGradeFilterSliderModel> panel;
};

TEST_F(ColorGradePanelTest, RowsOpenThroughTheOwnersListAndScrollToThemselves) {
    make();
    ASSERT_EQ(panel->rows().size(), 4);
    // Ids and titles differ for the first two rows. The owner's list and the scroll subject carry
    // the ids, so a title used in their place would match no row.
    const char* ids[] = {"Shadow", "Midtone", "Highlights", "Global"};
    const char* titles[] = {"Shadows", "Midtones", "Highlights", "Global"};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(panel->row(i)->rowId(), ids[i]);
        EXPECT_EQ(panel->row(i)->title(), titles[i]);
        EXPECT_FALSE(panel->row(i)->isOpen()) << "every row starts closed";
    }
    panel->row(0)->toggle();
    panel->row(1)->toggle();
    EXPECT_EQ(selected, (Ids{"Shadow", "Midtone"}));
    EXPECT_TRUE(panel->row(0)->isOpen());
    panel->row(0)->toggle();
    EXPECT_EQ(selected, (Ids{"Midtone"}));
    EXPECT_EQ(scrolled, (Ids{"Shadow", "Midtone"})) << "closing sends nothing";

    context.environment.colorGradeAllowsMultipleOpen = false;
    panel->setContext(context);
    // Midtone is open at this point. With multiple opening off, opening Shadow replaces the whole
    // list, which closes Midtone without a toggle of its own.
    panel->row(0)->toggle();
    EXPECT_EQ(selected, (Ids{"Shadow"}));
    EXPECT_FALSE(panel->row(1)->isOpen());
    EXPECT_TRUE(reports.empty()) << "opening edits nothing";
}

TEST_F(ColorGradePanelTest, BlendingWritesOnlyTheBlendWithAStableSlider) {
    make();
    // This pointer is used across later setContext calls, so the panel must keep its row objects
    // when it gets a new context.
    ColorGradeRowModel* midtones = panel->row(1);
    const payload::ColorGrading before = value();
    const QString blendId = QString::fromStdString(midtones->blendSliderId());
    const std::size_t historyBefore = history();
    EXPECT_EQ(midtones->blend()->value(), 0.5);
    EXPECT_FALSE(midtones->blend()->isBold()) << "a blend of 0.5 stands at the slider's default";

    midtones->blend()->editingChanged(true);
    // Two changes inside one edit: the last value, 0.9, is stored, and the whole drag makes one
    // history step and one pair of reports.
    midtones->blend()->userChangedValue(0.8);
    midtones->blend()->userChangedValue(0.9);
    midtones->blend()->editingChanged(false);

    payload::ColorGrading expected = before;
    expected.midtoneColor.colorGradeBlend = 0.9;
    EXPECT_EQ(value(), expected) << "only the range's blend changed (its id and colour stay)";
    EXPECT_EQ(flags(), (std::vector<bool>{true, false}));
    EXPECT_EQ(history(), historyBefore + 1);

    // The slider keeps its id through reads, writes and rebuilds, so focus
    // mode finds the row being dragged.
    panel->setContext(context);
    EXPECT_EQ(QString::fromStdString(midtones->blendSliderId()), blendId);
    context.environment.sliderFocusModeEnabled = true;
    context.environment.sliderFocusModeActive = true;
    context.environment.focusedSliderConfigId = blendId;
    panel->setContext(context);
    EXPECT_EQ(midtones->blend()->focusOpacity(), 1.0);
    // Focus belongs to a single control, not a row, so the colour control beside the focused blend
    // slider fades to 0.01 as well.
    EXPECT_EQ(midtones->colour()->focusOpacity(), 0.01);
    EXPECT_EQ(panel->row(2)->blend()->focusOpacity(), 0.01) << "each row has its own slider";
}

TEST_F(ColorGradePanelTest, AColourEditReportsAndRetiresTheTipOnItsStart) {
    make();
    ColorGradeRowModel* shadows = panel->row(0);
    // Checked before the edit so that the opposite check afterwards shows a real change.
    EXPECT_TRUE(shadows->isAtDefault());
    shadows->colour()->editingChanged(true);
    EXPECT_EQ(tipRetirements, 1);
    shadows->colour()->userChangedColor(QColor::fromRgbF(1, 0, 0));
    shadows->colour()->editingChanged(false);
    EXPECT_EQ(tipRetirements, 1) << "the end leaves the tip alone";
    EXPECT_EQ(flags(), (std::vector<bool>{true, false}));
    ASSERT_TRUE(value().shadowColor.colorValue);
    EXPECT_EQ(*value().shadowColor.colorValue, (RGB{1, 0, 0}));
    EXPECT_FALSE(shadows->isAtDefault());
    EXPECT_EQ(shadows->backgroundTint(), QColor::fromRgbF(1, 0, 0, 1)) << "saturation 1: fully opaque red";

    // Without an edit reporter the tip is retired all the same.
    context.onEdit = nullptr;
    panel->setContext(context);
    // A blend edit retires the tip as a colour edit does. The callback runs at each start, 1 then
    // 2, so whatever is passed in must bear being called again.
    shadows->blend()->editingChanged(true);
    EXPECT_EQ(tipRetirements, 2);
    // Still the two reports of the colour edit; with no reporter the blend edit adds none.
    EXPECT_EQ(flags().size(), 2u);
}

TEST_F(ColorGradePanelTest, TheRegisteredPanelRetiresTheTipInTheTipsStore) {
    // VELISTO_HOME must be set, since a path cannot be built from a null pointer. The tip must
    // also start out eligible, or the check at the end would prove nothing.
    TipsStore tips(std::filesystem::path(std::getenv("VELISTO_HOME")) / "color-grade-tips.json");
    ASSERT_TRUE(tips.isEligible(TipId::colorGradeSlider));
    FilterPanelRegistry registry;
    // The store is passed by address, so it has to outlive the panels made from this registry. It
    // is declared first here and therefore destroyed last.
    registerFilterSliderPanels(registry, &tips);
    const FilterPanelRegistry::Entry* entry = registry.find("ColorGradeFilterSlider");
    ASSERT_TRUE(entry);
    // Made without a parent object, so the unique pointer is the sole owner.
    std::unique_ptr<FilterPanelModel> made(entry->makeModel(nullptr));
    // The cast gives null for a model of another class, which catches a wrong registration under
    // this name.
    auto* registered = qobject_cast<ColorGradeFilterSliderModel*>(made.get());
    ASSERT_TRUE(registered);
    context.onEdit = nullptr;
    registered->setContext(context);
    // Starting an edit is enough: no value is changed and no reporter is set, yet the store must
    // mark the tip as shown and no longer eligible.
    registered->row(3)->colour()->editingChanged(true);
    EXPECT_TRUE(tips.parameter(TipId::colorGradeSlider, tipkey::isShown));
    EXPECT_FALSE(tips.isEligible(TipId::colorGradeSlider));
}

TEST_F(ColorGradePanelTest, AnOutsideChangeIsShownWithoutWriting) {
    make();
    payload::ColorGrading edited = value();
    edited.highlightColor.colorValue = RGB{0, 0, 1};
    edited.highlightColor.colorGradeBlend = 0.2;
    FilterSliderConfig stored = record(type);
    stored.value = edited;
    // The write goes to the record without the panel taking part; the refresh then makes the rows
    // read it. A panel that wrote back what it had just read would show up as a report.
    binding(type).set(stored);
    panel->refresh();
    EXPECT_EQ(panel->row(2)->fillColor(), QColor::fromRgbF(0, 0, 1));
    EXPECT_EQ(panel->row(2)->blend()->value(), 0.2);
    EXPECT_TRUE(reports.empty());
}

} // namespace
} // namespace velisto
