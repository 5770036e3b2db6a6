/*
 * Checks how the three-strip panel and its presets write the red, green and blue levels to the
 * record, with the channels unlinked and linked. Moves go through the row models and land in the
 * record, where the tests compare the whole payload and count store notifications, so a change
 * split over several writes would show. The link itself lives in the application settings, which
 * panels share, so the fixture clears it before a test begins.
 */
#include "Views/FilterSliders/Technicolor3StripPanelModel.h"

#include "../FilterControls/PanelFixture.h"
#include "TuCommon/AppFolders.h"
#include "TuCommon/AppSettings.h"

#include <fstream>
#include <sstream>

namespace velisto {
namespace {

using Strip = payload::Technicolor3Strip;

class Technicolor3StripTest : public test::PanelFixture {
protected:
    // GoogleTest constructs a new fixture for each test, so a link left on by one test does not
    // reach the next.
    Technicolor3StripTest() { AppSettings::technicolorLinksChannels().setValue(false); }

    std::unique_ptr<Technicolor3StripPanelModel> makePanel() {
        auto panel = std::make_unique<Technicolor3StripPanelModel>(AppSettings::technicolorLinksChannels());
        panel->setContext(contextFor(EditorFilterTypes::technicolor3Strip));
        return panel;
    }
    Strip strip() const {
        return record(EditorFilterTypes::technicolor3Strip).value.technicolor3StripValue();
    }
    // The static cast relies on this element being backed by a switch model; nothing checks it at
    // run time.
    SwitchRowModel* linkSwitch(const Technicolor3StripPanelModel& panel) const {
        return static_cast<SwitchRowModel*>(panel.element("linksChannels")->model());
    }
};

TEST_F(Technicolor3StripTest, UnlinkedAndLinkedMovesAndTheRememberedLink) {
    auto panel = makePanel();
    EXPECT_FALSE(panel->linksChannels());
    const Strip before = strip();
    std::vector<AdjustControlItemModel*> rows = panel->shownRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0]->identity(), "technicolor3StripR");

    // With the link off, a move of the first row must change the red level alone.
    rows[0]->userChangedValue(0.4);
    Strip expected = before;
    expected.adjLevelR.currentValue = 0.4;
    EXPECT_EQ(strip(), expected);

    // Linking moves nothing and reports nothing; it is stored at once.
    linkSwitch(*panel)->toggle(true);
    EXPECT_TRUE(panel->linksChannels());
    EXPECT_EQ(strip(), expected);
    EXPECT_TRUE(reports.empty());
    EXPECT_TRUE(AppSettings::technicolorLinksChannels().value());

    // A linked move: one write carrying the value to all three channels,
    // each keeping its own id, bounds and default.
    int writes = 0;
    // Counting starts here, so the unlinked move above is not included. The subscription is kept
    // in a local so that it lasts through the move.
    Subscription counting = store()->onChange(FilterProperty::technicolor3Strip, [&] { ++writes; });
    rows[1]->userChangedValue(0.7);
    EXPECT_EQ(writes, 1);
    // The channels take the moved row's value, not its change: red goes from 0.4 to 0.7 although
    // it was green that moved. Assigning only currentValue leaves the other slider fields as they
    // were, so the comparison also covers them.
    expected.adjLevelR.currentValue = expected.adjLevelG.currentValue = expected.adjLevelB.currentValue = 0.7;
    EXPECT_EQ(strip(), expected);
    EXPECT_EQ(strip().preserveClipping, before.preserveClipping);

    // A new panel starts linked, from the defaults file under VELISTO_HOME.
    auto next = makePanel();
    EXPECT_TRUE(next->linksChannels());
    std::ifstream file(*appDirectory(AppDirectory::Preferences) / "com.velisto.Velisto.json");
    std::stringstream text;
    text << file.rdbuf();
    // The file's text is printed on failure, to show what was stored instead.
    EXPECT_NE(text.str().find("\"technicolorLinksChannels\""), std::string::npos) << text.str();
}

TEST_F(Technicolor3StripTest, EachPresetIsOneWriteAndOneUndoStep) {
    Technicolor3StripPresetsModel presets;
    presets.setContext(contextFor(EditorFilterTypes::technicolor3Strip));
    const Strip before = strip();
    const std::size_t steps = history();
    int writes = 0;
    Subscription counting = store()->onChange(FilterProperty::technicolor3Strip, [&] { ++writes; });

    presets.choose("Warm Shift");
    EXPECT_EQ(writes, 1);
    // One report that is already finished, as choosing a preset has no editing phase.
    EXPECT_EQ(flags(), std::vector<bool>{false});
    EXPECT_DOUBLE_EQ(strip().adjLevelR.currentValue, 0.25);
    EXPECT_DOUBLE_EQ(strip().adjLevelG.currentValue, 0.2);
    EXPECT_DOUBLE_EQ(strip().adjLevelB.currentValue, 0.15);
    EXPECT_EQ(strip().adjLevelR.id, before.adjLevelR.id);
    EXPECT_EQ(strip().preserveClipping, before.preserveClipping);
    EXPECT_EQ(history(), steps + 1);

    // A single undo must bring back all three levels, which shows that the preset was not recorded
    // channel by channel.
    controller.undo();
    EXPECT_EQ(strip(), before);

    // The lookup goes by the preset's full name, and an unknown name gives an empty result.
    EXPECT_FALSE(technicolor3StripPresetFromRaw("classic"));
    EXPECT_EQ(technicolor3StripPresetFromRaw("Cool Shift"), Technicolor3StripPreset::coolShift);
}

} // namespace
} // namespace velisto
