/*
 * Checks the table-driven tool panels against a hand-written list of their rows, then their chips,
 * switch and row visibility. A panel is built from the descriptor for a filter case and bound to
 * that filter's record; the tests act on its models and compare the record, the reports and the
 * undo history before and after. The fixture remembers the filter type of the panel built last,
 * and record lookups use it, so a panel must be built before its record is read.
 */
#include "Views/FilterSliders/ToolPanelModel.h"

#include "../FilterControls/PanelFixture.h"
#include "Views/FilterControls/FilterPanelDispatch.h"
#include "Views/FilterControls/SliderRowRules.h"
#include "Views/FilterSliders/ToolPanelTables.h"

#include <map>

namespace velisto {
namespace {

using C = EditorFilterValue::Case;

// The title is written as in the table, before the row model capitalises it, so the test passes it
// through capitalizedWords before comparing.
struct ExpectedRow {
    std::string field;
    std::string title;
    std::string key; // also the row's identity
};

// The order of the rows matters, as they are compared with the panel's by index.
struct ExpectedPanel {
    C kind;
    std::vector<ExpectedRow> rows; // with every optional row shown
};

// The panels' row tables as the user sees them.
const std::vector<ExpectedPanel>& expectedPanels() {
    // Built on the first call and kept, so the returned reference stays valid for the rest of the
    // run.
    static const std::vector<ExpectedPanel> panels{
        {C::bloom,
         {{"intensity", "Intensity", "bloomIntensity"},
          {"threshold", "Threshold", "bloomThreshold"},
          {"radius", "Radius", "bloomRadius"},
          {"warmth", "Warmth", "bloomWarmth"}}},
        {C::grain,
         {{"grainIntensity", "Intensity", "grainIntensity"},
          {"grainSize", "Size", "grainSize"},
          {"grainRoughness", "Roughness", "grainRoughness"}}},
        {C::chromaticAberration,
         {{"intensity", "Intensity", "chromaticAberrationIntensity"},
          {"falloff", "Falloff", "chromaticAberrationFalloff"},
          {"start", "Start", "chromaticAberrationStart"},
          {"redShift", "Red Shift", "chromaticAberrationRedShift"},
          {"blueShift", "Blue Shift", "chromaticAberrationBlueShift"}}},
        {C::halation,
         {{"intensity", "Intensity", "halationIntensity"},
          {"radius", "Radius", "halationRadius"},
          {"colorIntensity", "Color Intensity", "halationColorIntensity"},
          {"colorTone", "Color Tone", "halationColorTone"}}},
        {C::filmDensity,
         {{"p_Den", "Film Density", "filmDensity"},
          {"p_WR", "Red Weight", "filmDensityWR"},
          {"p_WG", "Green Weight", "filmDensityWG"},
          {"p_WB", "Blue Weight", "filmDensityWB"},
          {"p_LimitS", "Saturation Limiter", "filmDensityLimitS"},
          {"p_LimitL", "Luma Limiter", "filmDensityLimitL"}}},
        {C::filmSaturation,
         {{"saturationAdjustment", "Intensity", "filmSaturation"},
          {"logOffset", "Blend", "filmSaturationLogOffset"},
          {"softness", "Softness", "filmSaturationSoftness"},
          {"midpoint", "Midpoint", "filmSaturationMidpoint"}}},
        {C::foliage,
         {{"foliageC", "Saturation", "foliageSat"},
          {"foliageY", "Tone", "foliageTone"},
          {"foliageR", "Range", "foliageRange"}}},
        {C::diffusion,
         {{"strength", "Strength", "diffusionStrength"}, {"warmth", "Warmth", "diffusionWarmth"}}},
        {C::sixColorValue,
         {{"red", "Red", "sixColorValueRed"},
          {"green", "Green", "sixColorValueGreen"},
          {"blue", "Blue", "sixColorValueBlue"},
          {"cyan", "Cyan", "sixColorValueCyan"},
          {"magenta", "Magenta", "sixColorValueMagenta"},
          {"yellow", "Yellow", "sixColorValueYellow"},
          {"strength", "Strength", "sixColorValueStrength"}}},
        {C::bleachBypass,
         {{"strength", "Strength", "bleachBypassStrength"},
          {"desaturation", "Desaturation", "bleachBypassDesaturation"},
          {"contrast", "Contrast", "bleachBypassContrast"},
          {"fill", "Fill", "bleachBypassFill"},
          {"shadowProtection", "Shadow Protection", "bleachBypassShadowProtection"},
          {"highlightRecovery", "Highlights Recovery", "bleachBypassHighlightRecovery"}}},
        {C::splitTone2499Log,
         {{"strength", "Strength", "splitTone2499LogStrength"},
          {"filmSaturation", "Film Saturation", "splitTone2499LogFilmSaturation"},
          {"process", "Push & Pull", "splitTone2499LogProcess"}}},
        {C::blanking,
         {{"customRatio", "Custom Ratio", "blankingCustomRatio"},
          {"scale", "Scale", "blankingScale"},
          {"panX", "Pan X", "blankingPanX"},
          {"panY", "Pan Y", "blankingPanY"}}},
        {C::crtEmulation,
         {{"blend", "Blend", "crtBlend"},
          {"distortion", "Distortion Curve", "crtDistortion"},
          {"chromatic", "Chromatic Aberration", "crtChromatic"},
          {"scanlineIntensity", "Scanline Intensity", "crtScanlineIntensity"},
          {"scanlineFrequency", "Scanline Frequency", "crtScanlineFrequency"},
          {"interlace", "Interlace", "crtInterlace"},
          {"rollBar", "Roll Bar", "crtRollBar"}}},
        {C::lensDistortion,
         {{"k1", "Distortion", "lensDistortionK1"},
          {"k2", "Cubic Distortion", "lensDistortionK2"},
          {"caStrength", "Fringing", "lensDistortionCA"},
          {"scale", "Scale", "lensDistortionScale"}}},
        {C::printSimulation,
         {{"paperIntensity", "Paper Intensity", "printPaperIntensity"},
          {"highlightRolloff", "Highlight Roll-off", "printHighlightRolloff"},
          {"paperTone", "Paper Tone", "printPaperTone"}}},
    };
    return panels;
}

// Building a panel also sets type, which sliderFields and the tests use to find the record. With
// two panels in one test, type belongs to the one built last, so anything needed from the first
// record has to be read before the second panel is built.
class ToolPanelModelTest : public test::PanelFixture {
protected:
    // Goes from the case to its slot and from there to the table. A case without a table records a
    // failure and gives null, so the caller can stop before using the panel. The type is set
    // before the context is made, because the context is made for it.
    std::unique_ptr<ToolPanelModel> panelFor(C kind) {
        const ToolPanelDescriptor* descriptor = tableToolPanel(panelSlot(kind, false).kind);
        if (!descriptor) {
            ADD_FAILURE() << "no table for case " << static_cast<int>(kind);
            return nullptr;
        }
        type = test::filterTypeHolding(kind);
        auto panel = std::make_unique<ToolPanelModel>(*descriptor);
        panel->setContext(contextFor(type));
        return panel;
    }
    // Every row the descriptor has, shown or not.
    std::vector<AdjustControlItemModel*> allRows(const ToolPanelModel& panel) const {
        // Uses allElements and not elements, so rows hidden by the current record are included, in
        // the order of the panel.
        std::vector<AdjustControlItemModel*> rows;
        for (PanelElement* element : panel.allElements())
            if (element->kind() == "row")
                rows.push_back(static_cast<AdjustControlItemModel*>(element->model()));
        return rows;
    }
    // Gives the first chip strip, or null if the panel has none. The callers here use the result
    // directly, so they must pass a panel with chips.
    PanelElement* chipsOf(const ToolPanelModel& panel) const {
        for (PanelElement* element : panel.allElements())
            if (element->kind() == "chips")
                return element;
        return nullptr;
    }
    // Finds the chip by its title, so the tests do not depend on its place in the strip. Returning
    // from the loop stops at the first match; an unknown title records a failure and leaves the
    // record alone.
    void choose(const ToolPanelModel& panel, const std::string& title) {
        auto* chips = static_cast<ChipStripModel*>(chipsOf(panel)->model());
        const QVariantList options = chips->options();
        for (int i = 0; i < options.size(); ++i)
            if (options[i].toMap().value("title").toString().toStdString() == title)
                return chips->choose(i);
        ADD_FAILURE() << "no chip " << title;
    }
    // The stored slider of every row, shown or not.
    std::vector<SliderConfig> sliderFields(const ToolPanelModel& panel) const {
        // The sliders are read through each row's binding and not from the row models, so the
        // result shows what is stored in the record. It holds for the current type, which must
        // match the panel passed in.
        std::vector<SliderConfig> sliders;
        for (const PanelElementSpec& spec : panel.descriptor().elements)
            if (const auto* row = std::get_if<SliderRowSpec>(&spec))
                sliders.push_back(row->bind(binding(type)).get());
        return sliders;
    }
    std::vector<std::string> shownFields(const ToolPanelModel& panel) const {
        std::vector<std::string> fields;
        // In contrast to allElements, this list follows the record: a row hidden by the chosen
        // preset is left out.
        for (QObject* object : panel.elements()) {
            auto* element = static_cast<PanelElement*>(object);
            if (element->kind() == "row")
                fields.push_back(element->field().toStdString());
        }
        return fields;
    }

    // The starting value is a mere placeholder that panelFor replaces.
    EditorFilterTypes type = EditorFilterTypes::exposure;
};

TEST_F(ToolPanelModelTest, RowsMatchThePanelTablesAndEditOnlyTheirField) {
    // Equal sizes mean that a table added without an entry in the expected list makes the test
    // fail.
    ASSERT_EQ(tableToolPanels().size(), expectedPanels().size());
    for (const ExpectedPanel& expected : expectedPanels()) {
        SCOPED_TRACE(panelSlot(expected.kind, false).kind);
        // The reports are counted per panel at the end of the round, so those of the previous
        // panel must go.
        reports.clear();
        auto panel = panelFor(expected.kind);
        ASSERT_TRUE(panel);
        const std::vector<AdjustControlItemModel*> rows = allRows(*panel);
        ASSERT_EQ(rows.size(), expected.rows.size());
        // Filled by the same filter and in the same order as the models in rows, so index k means
        // the same row in both.
        std::vector<PanelElement*> rowElements;
        for (PanelElement* element : panel->allElements())
            if (element->kind() == "row")
                rowElements.push_back(element);
        for (std::size_t k = 0; k < rows.size(); ++k) {
            SCOPED_TRACE(expected.rows[k].field);
            EXPECT_EQ(rowElements[k]->field().toStdString(), expected.rows[k].field);
            // The slider row capitalises every word of its title.
            EXPECT_EQ(rows[k]->title().toStdString(), capitalizedWords(expected.rows[k].title));
            EXPECT_EQ(rows[k]->identity().toStdString(), expected.rows[k].key);

            // A move of row k changes its field and nothing else: putting the
            // old value back gives the record as it was.
            const FilterSliderConfig before = record(type);
            const double old = rows[k]->value();
            // Aims halfway between the current value and the upper bound, so the move differs from
            // the old value. From 0.5 with an upper bound of 1 it gives 0.75; a row already at 1
            // would not move, so 0.1 is taken off and it goes to 0.9.
            const double moved = old + (rows[k]->upper() - old) / 2 + (rows[k]->upper() == old ? -0.1 : 0);
            // The two value changes lie between the start and the end of one edit. They reach the
            // record at once but add no reports of their own, which is why two reports per row are
            // expected below.
            rows[k]->editingChanged(true);
            rows[k]->userChangedValue(moved);
            EXPECT_NE(record(type), before);
            rows[k]->userChangedValue(old);
            rows[k]->editingChanged(false);
            EXPECT_EQ(record(type), before);
            // Guards the index of the last report but one.
            ASSERT_GE(reports.size(), 2u);
            EXPECT_TRUE(reports[reports.size() - 2].isEditing);
            EXPECT_FALSE(reports.back().isEditing);
            EXPECT_EQ(reports.back().config, record(type));
        }
        // Only the rows report: two flags per row, passed on as they came.
        EXPECT_EQ(reports.size(), 2 * rows.size());
    }
}

TEST_F(ToolPanelModelTest, BloomHasNoSoftnessRowAndGrainShowsIntensityFirst) {
    auto bloom = panelFor(C::bloom);
    // Taken before the rows move, so it can be compared after them. It has to be read now, since
    // building the grain panel changes type.
    const SliderConfig softness = record(type).value.bloomValue().softness;
    for (AdjustControlItemModel* row : bloom->shownRows())
        EXPECT_NE(row->identity(), "bloomV2Softness");
    for (AdjustControlItemModel* row : bloom->shownRows())
        row->userChangedValue(row->upper());
    // Shows that the moves did reach the record; without this, an unchanged softness would prove
    // nothing.
    EXPECT_NE(record(type).value.bloomValue().intensity.currentValue,
              SliderConfig(AdjustmentType::bloomV2Intensity).currentValue);
    EXPECT_EQ(record(type).value.bloomValue().softness, softness);
    auto grain = panelFor(C::grain);
    EXPECT_EQ(grain->shownRows().front()->identity(), "grainIntensity");
}

TEST_F(ToolPanelModelTest, ChipsWriteOnlyTheirFieldAndReportOnceAlsoOnARetap) {
    // The predicate looks at the one field the chip should set, because each filter keeps its
    // choice in a different payload.
    struct ChipCase {
        C kind;
        std::string chip;
        std::function<bool(const FilterSliderConfig&)> holds;
    };
    const std::vector<ChipCase> cases{
        {C::diffusion, "CineBloom",
         [](const FilterSliderConfig& r) {
             return r.value.diffusionValue().family == DiffusionFamily::cineBloom;
         }},
        {C::splitTone2499Log, "Slide Film",
         [](const FilterSliderConfig& r) {
             return r.value.splitTone2499LogValue().preset == SplitTonePreset::classicReversal;
         }},
        {C::blanking, "2.39:1",
         [](const FilterSliderConfig& r) {
             return r.value.blankingValue().preset == AspectRatioPreset::ratio2_39x1;
         }},
        {C::printSimulation, "Matte",
         [](const FilterSliderConfig& r) {
             return r.value.printSimulationValue().paperType == PrintPaperType::matte;
         }},
    };
    for (const ChipCase& c : cases) {
        SCOPED_TRACE(c.chip);
        reports.clear();
        auto panel = panelFor(c.kind);
        const FilterSliderConfig before = record(type);
        // The sliders are kept apart from the whole record, as the record must change with the
        // chip while the sliders must not.
        const std::vector<SliderConfig> slidersBefore = sliderFields(*panel);
        const std::size_t historyBefore = history();

        choose(*panel, c.chip);
        EXPECT_TRUE(c.holds(record(type)));
        // A tap has no editing phase, so it gives a single report that is already finished.
        EXPECT_EQ(flags(), std::vector<bool>{false});
        EXPECT_EQ(reports.back().config, record(type));
        EXPECT_EQ(history(), historyBefore + 1);
        EXPECT_EQ(sliderFields(*panel), slidersBefore);
        const FilterSliderConfig after = record(type);
        // Makes sure the chip was not the one selected at the start, in which case the checks
        // above would hold without a write.
        EXPECT_NE(after, before);

        // The selected chip again: the same record, one more report, no step.
        choose(*panel, c.chip);
        EXPECT_EQ(record(type), after);
        // The reports were last cleared at the start of the case, so the list holds the first tap
        // and the repeat.
        EXPECT_EQ(flags(), (std::vector<bool>{false, false}));
        EXPECT_EQ(history(), historyBefore + 1);
    }
}

TEST_F(ToolPanelModelTest, ChipStripsKeepTheirOrderAndSelectTheRecordsOption) {
    // The titles are the beginning of the strip, not the whole of it, and selected is the index of
    // the option a fresh record holds. For diffusion that is 2, which is Pro-Mist; the other
    // strips start on Off at 0.
    struct OrderCase {
        C kind;
        std::vector<std::string> first;
        int selected;
    };
    const std::vector<OrderCase> cases{
        {C::diffusion, {"GlimmerGlass", "Black Pro-Mist", "Pro-Mist", "CineBloom"}, 2},
        {C::printSimulation, {"Off", "Neutral", "Matte", "Glossy"}, 0},
        {C::blanking, {"Off", "Custom", "9:16", "2:3"}, 0},
        {C::splitTone2499Log, {"Off", "Velvet Negative", "Cinema Stock"}, 0},
    };
    for (const OrderCase& c : cases) {
        auto panel = panelFor(c.kind);
        auto* chips = static_cast<ChipStripModel*>(chipsOf(*panel)->model());
        // The loop runs over the expected titles, so options beyond them are not compared.
        for (std::size_t i = 0; i < c.first.size(); ++i)
            EXPECT_EQ(chips->options()[static_cast<int>(i)].toMap().value("title").toString().toStdString(),
                      c.first[i]);
        EXPECT_EQ(chips->selectedIndex(), c.selected);
    }
    auto blanking = panelFor(C::blanking);
    // The length is checked as well, because only the first four titles were compared above.
    EXPECT_EQ(static_cast<ChipStripModel*>(chipsOf(*blanking)->model())->options().size(), 19);
}

TEST_F(ToolPanelModelTest, BlankingShowsTheRowsOfItsPresetAndKeepsHiddenValues) {
    auto panel = panelFor(C::blanking);
    // The record starts with Off, for which no row is shown.
    EXPECT_TRUE(shownFields(*panel).empty());
    choose(*panel, "Custom");
    EXPECT_EQ(shownFields(*panel), (std::vector<std::string>{"customRatio", "scale", "panX", "panY"}));
    // With Custom chosen the ratio is the first shown row. It is moved to its upper bound and the
    // stored value noted, to be compared after two more changes of preset.
    panel->shownRows()[0]->userChangedValue(panel->shownRows()[0]->upper());
    const double customRatio = record(type).value.blankingValue().customRatio.currentValue;
    choose(*panel, "16:9");
    // A fixed ratio hides the custom one alone; scale and pan still apply.
    EXPECT_EQ(shownFields(*panel), (std::vector<std::string>{"scale", "panX", "panY"}));
    choose(*panel, "Off");
    EXPECT_TRUE(shownFields(*panel).empty());
    // Hiding a row must leave its stored value in place, so that choosing Custom again can find
    // it.
    EXPECT_EQ(record(type).value.blankingValue().customRatio.currentValue, customRatio);
}

TEST_F(ToolPanelModelTest, PrintIntensityIsDisabledAndDimmedOnlyWithoutPaper) {
    auto panel = panelFor(C::printSimulation);
    // The same element is held through the changes below, so the panel has to update its state in
    // place.
    PanelElement* intensity = panel->element("paperIntensity");
    ASSERT_TRUE(intensity);
    EXPECT_FALSE(intensity->isEnabled());
    EXPECT_DOUBLE_EQ(intensity->opacity(), 0.45);
    // The other rows do not depend on the paper, which shows that the panel as a whole is not
    // disabled.
    EXPECT_TRUE(panel->element("highlightRolloff")->isEnabled());
    choose(*panel, "Matte");
    EXPECT_TRUE(intensity->isEnabled());
    EXPECT_DOUBLE_EQ(intensity->opacity(), 1);
    // A change from outside (undo) reaches the row state at once.
    FilterSliderConfig undone = record(type);
    // The payload is copied out, changed and put back as a whole. The write goes through the
    // binding and not through the chips, and the panel is given its context again before the row
    // is checked.
    auto print = undone.value.printSimulationValue();
    print.paperType = PrintPaperType::none;
    undone.value = print;
    binding(type).set(undone);
    panel->setContext(contextFor(type));
    EXPECT_FALSE(intensity->isEnabled());
}

TEST_F(ToolPanelModelTest, TheLensSwitchWritesOnlyItsFieldAndReportsOnceFinished) {
    auto panel = panelFor(C::lensDistortion);
    auto* edges = static_cast<SwitchRowModel*>(panel->element("edgeTransparent")->model());
    EXPECT_FALSE(edges->isOn());
    // The expected value is the whole payload with one field changed, so the comparison also fails
    // if the switch touches a slider.
    auto expected = record(type).value.lensDistortionValue();
    expected.edgeTransparent = true;
    edges->toggle(true);
    EXPECT_EQ(record(type).value.lensDistortionValue(), expected);
    EXPECT_TRUE(edges->isOn());
    EXPECT_EQ(flags(), std::vector<bool>{false});
    edges->toggle(false);
    EXPECT_FALSE(record(type).value.lensDistortionValue().edgeTransparent);
    // The list is not cleared between the two toggles, so it holds one finished report for each.
    EXPECT_EQ(flags(), (std::vector<bool>{false, false}));
}

} // namespace
} // namespace velisto
