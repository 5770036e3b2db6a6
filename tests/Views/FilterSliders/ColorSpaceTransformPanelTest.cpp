/*
 * Tests the colour space transform panel: first its preset tables and the rule for automatic tone
 * mapping, then a live panel. It edits one section at a time out of timeline, input and output,
 * and sums up the other two. Input and output can follow the timeline by storing the special value
 * timeline instead of a real space or gamma. The transform lives in the record, whereas the chosen
 * section and the pairs saved by matching belong to the panel and are lost when remake() builds a
 * new one.
 */
#include "../FilterControls/PanelFixture.h"

#include "Views/FilterSliders/ColorSpaceTransformFilterSliderModel.h"

namespace velisto {
namespace {

using CST = ColorSpaceTransformValue;
using CS = CST::ColorSpace;
using G = CST::Gamma;
using Section = ColorSpaceTransformSection;

TEST(ColorSpaceTransformTables, CamerasOptionsAndLogEncodings) {
    std::vector<std::string> ids;
    for (const CSTCamera& camera : cameraPresets())
        ids.push_back(camera.id);
    // Compared as an ordered list, so moving a preset fails as surely as dropping one.
    EXPECT_EQ(ids, (std::vector<std::string>{"reset", "applelog-dwg-rec709", "applelog2-dwg-rec709",
                                             "arri-logc3-dwg-rec709", "djidlog-dwg-rec709", "ilog-dwg-rec709",
                                             "slog3-dwg-rec709"}));
    EXPECT_EQ(cameraPresets()[0].transform, CST{}) << "Reset is the neutral transform";
    const CST& appleLog2 = cameraPreset("applelog2-dwg-rec709")->transform;
    EXPECT_EQ(appleLog2.inputColorSpace, CS::appleWideGamut2);
    EXPECT_EQ(appleLog2.inputGamma, G::appleLog);
    EXPECT_EQ(appleLog2.outputColorSpace, CS::rec709);
    EXPECT_EQ(appleLog2.timelineGamma, G::daVinciIntermediate);
    // The field is an optional bool, so this checks that no choice is stored. A stored false would
    // count as present and fail.
    EXPECT_FALSE(appleLog2.toneMapping);
    EXPECT_EQ(cameraPreset("ilog-dwg-rec709")->transform.inputColorSpace, CS::rec2020);

    EXPECT_EQ(std::vector<CS>(colorSpaceOptions().begin(), colorSpaceOptions().end()),
              (std::vector<CS>{CS::appleWideGamutRGB, CS::appleWideGamut2, CS::arriWideGamut3,
                               CS::arriWideGamut4, CS::daVinciWideGamut, CS::djiDGamut, CS::fujiFGamut,
                               CS::redWideGamutRGB, CS::sonySGamut3Cine, CS::rec2020, CS::rec709}));
    // Fewer gammas are offered than exist: acescc and acescct are among the log encodings below
    // but not in this list.
    EXPECT_EQ(std::vector<G>(gammaOptions().begin(), gammaOptions().end()),
              (std::vector<G>{G::appleLog, G::arriLogC3, G::arriLogC4, G::daVinciIntermediate, G::djiDLog,
                              G::fujiFLog, G::fujiFLog2, G::gamma22, G::gamma24, G::gamma26, G::insta360ILog,
                              G::linear, G::rec709, G::redLog3G10, G::sonySLog3, G::sRGB}));

    // Automatic tone mapping is on for exactly these twelve encodings.
    const std::vector<G> logs{
        G::acescc,  G::acescct,  G::appleLog,  G::arriLogC3,    G::arriLogC4,  G::daVinciIntermediate,
        G::djiDLog, G::fujiFLog, G::fujiFLog2, G::insta360ILog, G::redLog3G10, G::sonySLog3};
    for (G gamma : allCases<G>()) {
        CST value;
        value.inputGamma = gamma;
        // Rec.709 is not a log encoding, so an input that follows the timeline resolves to one
        // with tone mapping off.
        value.timelineGamma = G::rec709;
        EXPECT_EQ(value.isToneMappingEnabled(), std::ranges::find(logs, gamma) != logs.end())
            << payload::title(gamma);
    }
}

class ColorSpaceTransformPanelTest : public test::PanelFixture {
protected:
    void SetUp() override {
        type = test::filterTypeHolding(EditorFilterValue::Case::colorSpaceTransform);
        remake();
    }
    // A new panel, as when the group shows it again (its view state is gone).
    void remake() {
        panel = std::make_unique<ColorSpaceTransformFilterSliderModel>();
        panel->setContext(contextFor(type));
    }
    CST value() const { return *record(type).value.get<CST>(); }
    // Stands for a change made outside the panel: the rest of the config is kept, and the refresh
    // makes the panel read the new transform.
    void store(const CST& transform) {
        FilterSliderConfig stored = record(type);
        stored.value = transform;
        binding(type).set(stored);
        panel->refresh();
    }
    QStringList summaries() const {
        QStringList texts;
        for (const QVariant& entry : panel->summaries())
            texts.push_back(entry.toMap()["label"].toString() + ": " + entry.toMap()["text"].toString());
        return texts;
    }
    // The reports since the last call.
    std::vector<bool> newFlags() {
        std::vector<bool> made = flags();
        made.erase(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(seen));
        seen = flags().size();
        return made;
    }

    EditorFilterTypes type{};
    std::unique_ptr<ColorSpaceTransformFilterSliderModel> panel;
    std::size_t seen = 0;
};

TEST_F(ColorSpaceTransformPanelTest, ANewPanelShowsTheTimelineAndSummarisesTheOthers) {
    EXPECT_EQ(panel->section(), Section::timeline);
    EXPECT_FALSE(panel->showsMatchSwitch());
    // Input and output follow the timeline in a new transform, yet the summary gives the names
    // they resolve to, not that they follow.
    EXPECT_EQ(summaries(), (QStringList{"INPUT: Rec.709 · Rec.709", "OUTPUT: Rec.709 · Rec.709"}));
    EXPECT_EQ(panel->colorSpaceColumn()->offeredIds().size(), 11u);
    EXPECT_EQ(panel->gammaColumn()->offeredIds().size(), 16u);
}

TEST_F(ColorSpaceTransformPanelTest, ResetThenAppleLog) {
    // Starts from a camera preset so that the reset has something to undo.
    store(cameraPreset("slog3-dwg-rec709")->transform);
    panel->choosePreset("reset");
    EXPECT_EQ(newFlags(), (std::vector<bool>{true, false}));
    EXPECT_EQ(value(), CST{});
    // Choosing a camera preset, Reset included, moves the panel from the timeline to the input
    // section.
    EXPECT_EQ(panel->section(), Section::input);
    EXPECT_TRUE(panel->isMatched()) << "input follows the timeline";
    EXPECT_EQ(panel->colorSpaceColumn()->selectionName(), "Use Timeline");
    EXPECT_EQ(panel->gammaColumn()->selectionName(), "Use Timeline");
    // The menu holds just the 11 offered spaces, although the current choice reads Use Timeline.
    EXPECT_EQ(panel->colorSpaceColumn()->menu().size(), 11) << "no entry for timeline";
    // Tabs run timeline 0, input 1, output 2. The output follows the timeline too after a reset,
    // and the summaries now leave out output instead of input.
    panel->selectTab(2);
    EXPECT_TRUE(panel->isMatched());
    EXPECT_EQ(summaries(), (QStringList{"TIMELINE: Rec.709 · Rec.709", "INPUT: Rec.709 · Rec.709"}));
    EXPECT_TRUE(newFlags().empty()) << "changing the section edits nothing";

    panel->choosePreset("applelog-dwg-rec709");
    EXPECT_EQ(newFlags(), (std::vector<bool>{true, false}));
    EXPECT_EQ(value(), cameraPreset("applelog-dwg-rec709")->transform);
    EXPECT_EQ(panel->section(), Section::input);
    EXPECT_FALSE(panel->isMatched());
    EXPECT_TRUE(panel->toneMapping()) << "automatic: Apple Log is a log encoding";
    EXPECT_EQ(summaries(), (QStringList{"TIMELINE: DaVinci Wide Gamut · DaVinci Intermediate",
                                        "OUTPUT: Rec.709 · Rec.709"}));
}

TEST_F(ColorSpaceTransformPanelTest, AWorkingSpacePinsFollowersFirst) {
    // Input and output keep their defaults, which follow the timeline, so the input stands for the
    // DaVinci pair set here.
    CST start;
    start.timelineColorSpace = CS::daVinciWideGamut;
    start.timelineGamma = G::daVinciIntermediate;
    store(start);
    panel->selectTab(1);
    EXPECT_TRUE(panel->isMatched());
    panel->choosePreset("ws-rec709");
    EXPECT_EQ(newFlags(), (std::vector<bool>{true, false}));
    // The input gets the timeline's old pair before the timeline changes. Without that step it
    // would go on following and silently turn into Rec.709.
    EXPECT_EQ(value().inputColorSpace, CS::daVinciWideGamut);
    EXPECT_EQ(value().inputGamma, G::daVinciIntermediate);
    EXPECT_EQ(value().timelineColorSpace, CS::rec709);
    EXPECT_FALSE(panel->isMatched());
    EXPECT_EQ(panel->section(), Section::input) << "a working space keeps the section";
}

TEST_F(ColorSpaceTransformPanelTest, MatchingRestoresWhatItSaved) {
    CST start = cameraPreset("slog3-dwg-rec709")->transform;
    store(start);
    panel->selectTab(1);
    // Nothing saved yet (a new panel): off gives the timeline's current pair.
    panel->setMatched(true);
    // Discards the Sony pair that switching on had saved. The record still says the input follows,
    // so the new panel comes up matched but with nothing to restore.
    remake();
    panel->selectTab(1);
    ASSERT_TRUE(panel->isMatched());
    panel->setMatched(false);
    EXPECT_EQ(value().inputColorSpace, CS::daVinciWideGamut);
    EXPECT_EQ(value().inputGamma, G::daVinciIntermediate);

    // On and off again on one panel puts back what was there when it went on.
    store(start);
    panel->setMatched(true);
    EXPECT_EQ(value().inputColorSpace, CS::timeline);
    EXPECT_EQ(value().inputGamma, G::timeline);
    // The result is dropped on purpose: the call moves the mark past the earlier reports, so the
    // next check sees the switch-off alone.
    newFlags();
    panel->setMatched(false);
    EXPECT_EQ(newFlags(), (std::vector<bool>{true, false}));
    // Compares the whole transform, so both the Sony space and its gamma must be back and the rest
    // untouched.
    EXPECT_EQ(value(), start);

    // Only the colour space following: the timeline's space is saved with the input's gamma.
    CST half = start;
    // The input now has a following space but its own S-Log3 gamma. Matching must save the space
    // it resolves to; saving the value timeline itself would leave the space still following after
    // switching off.
    half.inputColorSpace = CS::timeline;
    store(half);
    panel->setMatched(true);
    ASSERT_TRUE(panel->matchTimelineRestore().input);
    EXPECT_EQ(*panel->matchTimelineRestore().input,
              (ColorSpaceTransformMatchTimelineRestore::Values{CS::daVinciWideGamut, G::sonySLog3}));
    EXPECT_FALSE(panel->matchTimelineRestore().output) << "the output's member stays";
}

TEST_F(ColorSpaceTransformPanelTest, ToneMappingShowsAutomaticUntilTouched) {
    CST value709;
    // Automatic tone mapping goes by the input's gamma, and Rec.709 is not a log encoding, so it
    // shows off with nothing stored.
    value709.inputGamma = G::rec709;
    store(value709);
    EXPECT_FALSE(panel->toneMapping());
    CST followsLog;
    followsLog.timelineGamma = G::daVinciIntermediate;
    store(followsLog);
    EXPECT_TRUE(panel->toneMapping()) << "input follows a log timeline";
    newFlags();
    // The switch already shows on by the automatic rule, so this checks that a touch which leaves
    // it on still stores a choice.
    panel->setToneMapping(true);
    EXPECT_EQ(newFlags(), (std::vector<bool>{true, false}));
    EXPECT_EQ(value().toneMapping, std::optional<bool>(true)) << "touching stores an explicit value";
    panel->choosePreset("reset");
    EXPECT_FALSE(value().toneMapping) << "only a camera preset makes it automatic again";
}

TEST_F(ColorSpaceTransformPanelTest, AColumnPickReportsOnlyItsEnd) {
    ColorSpaceTransformMenuColumnModel* gamma = panel->gammaColumn();
    EXPECT_FALSE(gamma->differsFromDefault());
    // A new panel shows the timeline section, so the pick lands in the timeline's gamma. Input and
    // output follow it, which is why both summaries below change as well.
    gamma->choose("sonySLog3");
    EXPECT_EQ(newFlags(), (std::vector<bool>{false}));
    EXPECT_EQ(value().timelineGamma, G::sonySLog3);
    EXPECT_TRUE(gamma->differsFromDefault());
    EXPECT_EQ(summaries(), (QStringList{"INPUT: Rec.709 · Sony S-Log3", "OUTPUT: Rec.709 · Sony S-Log3"}));

    // An unoffered value from a loaded edit shows by its title; nothing is checked.
    CST loaded;
    // This space exists as a value but is not among the 11 offered, so the column must take its
    // name from the value rather than from its menu.
    loaded.timelineColorSpace = CS::p3D65;
    store(loaded);
    EXPECT_EQ(panel->colorSpaceColumn()->selectionName(), "P3-D65");
    EXPECT_TRUE(panel->colorSpaceColumn()->differsFromDefault()) << "the accent border, also while disabled";
    EXPECT_TRUE(newFlags().empty());
}

} // namespace
} // namespace velisto
