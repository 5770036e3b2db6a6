/*
 * Drives the models behind the tetra, HSL and texture panels, and the free functions that lay out
 * the hue histogram and pick a band from it. The panel classes bind their model to one filter of
 * the fixture's store, so a test acts on rows, chips or tiles and reads the outcome back from that
 * store. Edits made through a panel also land in the fixture's reports, which is how a mere
 * selection is told from a write. A change made straight through the binding bypasses the panel,
 * so the tests refresh it or select a band before reading rows.
 */
#include "Views/FilterControls/ColorShiftHistogram.h"
#include "Views/FilterControls/HSLPanelModel.h"
#include "Views/FilterControls/OverlayTexturePanelModel.h"
#include "Views/FilterControls/TetraPanelModel.h"

#include "PanelFixture.h"
#include "Views/FilterControls/ChannelChips.h"

namespace velisto {
namespace {

// --- Tetra ---------------------------------------------------------------

class TetraPanelTest : public test::PanelFixture {
protected:
    // The context can only be made here, once the base fixture has built its controller. Its
    // callbacks point into the fixture, and the panel, a member of the derived class, is destroyed
    // before the controller and reports they use.
    void SetUp() override { panel.setContext(contextFor(EditorFilterTypes::tetra)); }
    // Asks the panel for its chips on each call, so the map shows the ring as it is after the
    // latest selection or edit.
    QVariantMap chip(int channel) const { return panel.chips()[channel].toMap(); }
    TetraPanelModel panel;
};

TEST_F(TetraPanelTest, RingsTracksAndASelectionThatWritesNothing) {
    ASSERT_EQ(panel.chips().size(), 6);
    EXPECT_EQ(chip(0).value("ringColor").value<QColor>(), tetraRing(true, false, {}).color);
    EXPECT_EQ(chip(2).value("ringColor").value<QColor>(), tetraRing(false, false, {}).color);
    EXPECT_DOUBLE_EQ(chip(2).value("ringWidth").toDouble(), 1);
    ASSERT_EQ(panel.rowModels().size(), 2u);
    EXPECT_EQ(panel.rowModels()[0]->identity(), "tetraRedGreen");
    EXPECT_EQ(TetraPanelModel::rowIdentity(0, 0), "Red-first");
    EXPECT_EQ(TetraPanelModel::rowIdentity(4, 1), "Magenta-second");

    // Magenta: pink tracks, (0.5, 0, 1) in the middle of the second.
    const FilterSliderConfig before = record(EditorFilterTypes::tetra);
    // Kept only to compare addresses: choosing another channel puts different row models in place,
    // so a row has to be fetched again after selectChannel().
    AdjustControlItemModel* red = panel.rowModels()[0];
    panel.selectChannel(4);
    EXPECT_EQ(record(EditorFilterTypes::tetra), before);
    EXPECT_TRUE(reports.empty());
    EXPECT_NE(panel.rowModels()[0], red);
    const QList<QColor> second = panel.rowModels()[1]->sliderColors();
    ASSERT_EQ(second.size(), 3);
    EXPECT_EQ(second[0], namedColor(NamedColor::pink));
    EXPECT_EQ(second[1], QColor::fromRgbF(0.5f, 0, 1));
    EXPECT_EQ(panel.rowModels()[1]->identity(), "tetraMagentaBlue");

    // An edited, unselected channel: its own colour at 0.3, 1.5 wide.
    panel.rowModels()[1]->userChangedValue(0.5);
    // The second magenta row writes the mB part of the stored value. Channel 0 is selected next
    // because the selected chip has a ring style of its own, which would hide the style of an
    // edited one.
    EXPECT_FALSE(record(EditorFilterTypes::tetra).value.tetraValue().mB.isDefault());
    panel.selectChannel(0);
    QColor pinkRing = namedColor(NamedColor::pink);
    pinkRing.setAlphaF(0.3f);
    EXPECT_EQ(chip(4).value("ringColor").value<QColor>(), pinkRing);
    EXPECT_DOUBLE_EQ(chip(4).value("ringWidth").toDouble(), 1.5);
    EXPECT_TRUE(chip(4).value("edited").toBool());
}

// A new context with both focus flags set, handed to the same panel, is enough to change the
// opacity. It drops to 0.01 and not to zero.
TEST_F(TetraPanelTest, ThePickersFadeInFocusMode) {
    EXPECT_DOUBLE_EQ(panel.pickerOpacity(), 1);
    FilterPanelContext focused = contextFor(EditorFilterTypes::tetra);
    focused.environment.sliderFocusModeEnabled = true;
    focused.environment.sliderFocusModeActive = true;
    panel.setContext(focused);
    EXPECT_DOUBLE_EQ(panel.pickerOpacity(), 0.01);
}

// --- The colour-band strip -----------------------------------------------

TEST(ColorShiftHistogram, BarsScaleAndCounts) {
    struct CountCase {
        double width;
        int bars;
    };
    // The counts fit one bar for each 3 of width, rounded down and held between 1 and 180: 5 gives
    // 1, 300 gives 100, and 1000 would give 333 but stops at 180. Even a width of 0 yields one
    // bar.
    for (const CountCase& c : std::vector<CountCase>{{5, 1}, {0, 1}, {300, 100}, {1000, 180}, {3, 1}})
        EXPECT_EQ(histogramBarCount(c.width), c.bars) << c.width;

    // Fewer bins than bars: empty bars at 1.5; the tallest bar reaches H - 4.
    const std::vector<float> bins{0, 2, 1};
    // A width of 30 makes ten bars from three bins. The first bin is 0, so bar 0 gets the minimum
    // height, while the bin of 2 is the largest and reaches 70 - 4 = 66. The bars stand on the
    // bottom edge, so y plus height is 70 for each of them.
    const auto bars = histogramBars(bins, hslBandHues, 0, 30, 70);
    ASSERT_EQ(bars.size(), 10u);
    EXPECT_DOUBLE_EQ(bars[0].height, 1.5);
    double tallest = 0;
    for (const HistogramBar& bar : bars) {
        tallest = std::max(tallest, bar.height);
        EXPECT_DOUBLE_EQ(bar.y + bar.height, 70);
        EXPECT_DOUBLE_EQ(bar.width, 2);
    }
    EXPECT_DOUBLE_EQ(tallest, 66);

    // All zero (and no bins): every bar at the minimum.
    const std::vector<float> zeros(64, 0.f);
    for (const HistogramBar& bar : histogramBars(zeros, hslBandHues, 0, 90, 70))
        EXPECT_DOUBLE_EQ(bar.height, 1.5);
    // With no bins the scale is a small positive number instead of zero, so dividing a bin by it
    // stays defined.
    EXPECT_DOUBLE_EQ(histogramScale({}), 0.0001);
    // One bar for a narrow strip spans all bins.
    const auto one = histogramBars(bins, hslBandHues, 0, 5, 70);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_DOUBLE_EQ(one[0].height, 66);
}

TEST(ColorShiftHistogram, NearestBandsWrapAndTieLow) {
    EXPECT_EQ(nearestBand(0.99, hslBandHues), 0); // red wraps
    EXPECT_EQ(nearestBand(0.02, hslBandHues), 0);
    // Halfway between bands 2 and 3 neither is nearer, and the lower index wins. An empty band
    // list answers 0, so a caller must not take the result as proof that the band exists.
    const double half = (hslBandHues[2] + hslBandHues[3]) / 2;
    EXPECT_EQ(nearestBand(half, hslBandHues), 2);
    EXPECT_EQ(nearestBand(0.5, {}), 0);
    // The red band lights both ends of the strip.
    const std::vector<float> bins(180, 1.f);
    // 540 wide gives 180 bars, one for each bin. The first and last bars lie next to hue 0 and hue
    // 1, which are the same red on the colour circle, while bar 90 sits near hue 0.5, far from
    // band 0.
    const auto bars = histogramBars(bins, hslBandHues, 0, 540, 70);
    EXPECT_TRUE(bars.front().highlighted);
    EXPECT_TRUE(bars.back().highlighted);
    EXPECT_FALSE(bars[90].highlighted);
    // Picks: only a different band is picked; no width picks nothing.
    EXPECT_EQ(pickBand(0.62 * 300, 300, hslBandHues, 0), 5);
    EXPECT_FALSE(pickBand(0.62 * 300, 300, hslBandHues, 5));
    EXPECT_FALSE(pickBand(10, 0, hslBandHues, 3));
    // A position left of the strip counts as its start, so -50 picks band 0 instead of wrapping
    // round to a hue near the other end.
    EXPECT_EQ(pickBand(-50, 300, hslBandHues, 3), 0);
    // Accessibility steps stop at both ends.
    EXPECT_EQ(incrementedBand(7, 8), 7);
    EXPECT_EQ(incrementedBand(3, 8), 4);
    EXPECT_EQ(decrementedBand(0), 0);
    EXPECT_EQ(decrementedBand(4), 3);
}

// --- HSL -----------------------------------------------------------------

class HSLPanelTest : public test::PanelFixture {
protected:
    void SetUp() override { panel.setContext(contextFor(EditorFilterTypes::hsv)); }
    HSLFilterCore core() const { return record(EditorFilterTypes::hsv).value.hsvValue(); }
    // Writes through the binding and not through a panel row, which makes it stand for a change
    // from elsewhere: the store gets the value, but no report is made.
    void setCore(const HSLFilterCore& value) {
        FilterSliderConfig edited = record(EditorFilterTypes::hsv);
        edited.value = value;
        binding(EditorFilterTypes::hsv).set(edited);
    }
    HSLPanelModel panel;
};

TEST_F(HSLPanelTest, SliderZeroIsTheNeutralBandAndBandsLoadAndWriteBack) {
    // The slider's zero has to mean "no change" for each part of a band: hue is added, so its
    // neutral value is 0, while saturation and luminance are neutral at 1.
    EXPECT_DOUBLE_EQ(SliderConfig(AdjustmentType::hslHue).filterValue(), 0);
    EXPECT_DOUBLE_EQ(SliderConfig(AdjustmentType::hslSaturation).filterValue(), 1);
    EXPECT_DOUBLE_EQ(SliderConfig(AdjustmentType::hslLuminance).filterValue(), 1);
    EXPECT_EQ(panel.bandCount(), 8);
    for (int c = 0; c < 3; ++c)
        EXPECT_DOUBLE_EQ(panel.row(c)->value(), 0);

    HSLFilterCore shifted = core();
    // Hue spans 0.2 either way, so a shift of 0.1 shows as 0.5. The other two are offset by 1: 1.5
    // shows as 0.5 and 0.5 as -0.5. Moving the hue row to -1 below therefore stores -0.2 and
    // leaves the other two parts alone.
    shifted.inputShift[5].vector = {0.1, 1.5, 0.5};
    setCore(shifted);
    panel.selectBand(5);
    EXPECT_TRUE(reports.empty());
    EXPECT_DOUBLE_EQ(panel.row(0)->value(), 0.5);
    EXPECT_DOUBLE_EQ(panel.row(1)->value(), 0.5);
    EXPECT_DOUBLE_EQ(panel.row(2)->value(), -0.5);

    panel.row(0)->editingChanged(true);
    panel.row(0)->userChangedValue(-1);
    panel.row(0)->editingChanged(false);
    EXPECT_EQ(core().inputShift[5].vector, (std::vector<double>{-0.2, 1.5, 0.5}));
    EXPECT_EQ(core().inputShift[4], defaultHSLBands()[4]);
    // The finished report carries the final value.
    ASSERT_FALSE(reports.empty());
    EXPECT_FALSE(reports.back().isEditing);
    EXPECT_EQ(reports.back().config.value.hsvValue().inputShift[5].vector[0], -0.2);
}

TEST_F(HSLPanelTest, AnOutsideChangeShowsAtOnceAndIsNotOverwritten) {
    HSLFilterCore outside = core();
    outside.inputShift[0].vector = {0.2, 0.5, 1};
    setCore(outside); // an undo or a preset, while band 0 is shown
    panel.refresh();
    EXPECT_DOUBLE_EQ(panel.row(0)->value(), 1);
    EXPECT_DOUBLE_EQ(panel.row(1)->value(), -0.5);
    // The write must start from the band now in the store. Rows still holding the earlier band
    // would put hue 0 and saturation 1 back over the outside change.
    panel.row(2)->userChangedValue(1); // luminance 2
    EXPECT_EQ(core().inputShift[0].vector, (std::vector<double>{0.2, 0.5, 2}));
}

TEST_F(HSLPanelTest, ABandWithoutAnEntryShowsDefaultsAndWritesNothing) {
    HSLFilterCore three;
    three.inputShift.resize(3);
    setCore(three);
    panel.refresh();
    EXPECT_EQ(panel.bandCount(), 3);
    // Band 6 has no entry among the three, yet it can be selected. Its rows fall back to the
    // neutral position, and moving one must neither grow the list nor touch another band.
    panel.selectBand(6);
    EXPECT_EQ(panel.current(), 6);
    EXPECT_DOUBLE_EQ(panel.row(1)->value(), 0);
    const FilterSliderConfig before = record(EditorFilterTypes::hsv);
    panel.row(1)->userChangedValue(0.5);
    EXPECT_EQ(record(EditorFilterTypes::hsv), before);
}

TEST_F(HSLPanelTest, TrackColoursFollowTheBandAndTheHueRow) {
    // The hue track runs from 0.2 below the band to 0.2 above it in 13 colours, with the band
    // itself at index 6. For red at 0 the low end wraps to 0.8.
    const QList<QColor> hue = HSLPanelModel::hueBandColors(0);
    ASSERT_EQ(hue.size(), 13);
    EXPECT_NEAR(hue.front().hsvHueF(), 0.8, 0.001);
    EXPECT_NEAR(hue[6].hsvHueF(), 0, 0.001);
    EXPECT_NEAR(hue.back().hsvHueF(), 0.2, 0.001);
    EXPECT_EQ(panel.row(0)->sliderColors(), hue);

    const QList<QColor> before = panel.row(1)->sliderColors();
    // The hue row at 1 shifts red by 0.2, and the saturation track takes on that hue. The hue
    // row's own track is built from the unshifted band, so it stays put while its thumb moves.
    panel.row(0)->userChangedValue(1);
    EXPECT_NE(panel.row(1)->sliderColors(), before);
    EXPECT_NEAR(panel.row(1)->sliderColors().back().hsvHueF(), 0.2, 0.001);
    EXPECT_EQ(panel.row(2)->sliderColors().front(), QColor(Qt::black));
    EXPECT_EQ(panel.row(0)->sliderColors(), hue);
}

// --- Textures ------------------------------------------------------------

class TexturePanelTest : public test::PanelFixture {
protected:
    void SetUp() override { panel.setContext(contextFor(EditorFilterTypes::textures)); }
    payload::Textures textures() const { return record(EditorFilterTypes::textures).value.texturesValue(); }
    OverlayTexturePanelModel panel;
};

TEST_F(TexturePanelTest, TogglingChoosesClearsAndMovesInOneWriteEach) {
    EXPECT_EQ(panel.tiles().size(), 14);
    EXPECT_FALSE(panel.showsIntensity());
    const SliderConfig intensity = textures().intensity;
    int writes = 0;
    // Counts store changes separately from reports. Moving from mm16 to prismy must be a single
    // write, as clearing first and choosing afterwards would add a second change for one tap.
    Subscription counting = store()->onChange(FilterProperty::textures, [&] { ++writes; });
    struct Step {
        std::string tap;
        std::optional<GrainOverlayFiltersOptions> selected;
    };
    const std::vector<Step> steps{{"mm16", GrainOverlayFiltersOptions::mm16},
                                  {"mm16", std::nullopt},
                                  {"mm16", GrainOverlayFiltersOptions::mm16},
                                  {"prismy", GrainOverlayFiltersOptions::prismy}};
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(steps[i].tap);
        panel.toggleTexture(QString::fromStdString(steps[i].tap));
        EXPECT_EQ(textures().selected, steps[i].selected);
        EXPECT_EQ(textures().intensity, intensity);
        EXPECT_EQ(writes, static_cast<int>(i + 1));
        EXPECT_EQ(reports.size(), i + 1);
        // A tap has no drag phase, so its one report is already a finished one and the fixture
        // records it in history.
        EXPECT_FALSE(reports.back().isEditing);
        EXPECT_EQ(panel.showsIntensity(), steps[i].selected.has_value());
    }
    panel.intensityRow()->userChangedValue(panel.intensityRow()->upper());
    EXPECT_NE(textures().intensity.currentValue, intensity.currentValue);
}

} // namespace
} // namespace velisto
