#include "Presets/SavedEdit/StoreConversion.h"
#include "Presets/SavedEdit/SavedEditApply.h"

#include "StoreSupport.h"

#include "TuCommon/ManualDispatcher.h"

#include <gtest/gtest.h>

namespace velisto {
namespace {

using P = FilterProperty;

SavableFiltersModel saveStore(const EditorFilters& store) {
    return savableModel(store, SavableFiltersModel{});
}

SavableFiltersModel throughJson(const SavableFiltersModel& model) {
    const std::string text = json::dump(json::encode(model)).value();
    return *json::decode<SavableFiltersModel>(*json::parse(text));
}

std::vector<LUTValue> libraryLuts() {
    LUTValue teal{"/home/u/Documents/LutsStorage/Teal.cube", "Teal", LUTType::cube, false, std::nullopt, 1.0};
    LUTValue strip{"/home/u/Documents/LutsStorage/Strip.png", std::nullopt, LUTType::horizontalStrip, true,
                   json::dateFromReferenceSeconds(1000),      1.0};
    return {teal, strip};
}

template <class T>
T payloadOf(const EditorFilters& store, P property) {
    return store.get(property).value.valueOr<T>();
}

TEST(StoreConversion, SeededRandomEditsSurviveTheSavedForm) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 random(seed);
        EditorFilters original;
        test::randomizeStore(original, random, libraryLuts());
        const SavableFiltersModel saved = throughJson(saveStore(original));
        EditorFilters reopened;
        writeSavedEdit(saved, reopened, resolveSavedLuts(saved.luts, libraryLuts()));
        SCOPED_TRACE("seed " + std::to_string(seed));
        test::expectSameEdit(original, reopened);
    }
}

TEST(StoreConversion, InitialStoreSavesFilterDefaults) {
    EditorFilters store;
    const SavableFiltersModel saved = saveStore(store);
    EXPECT_EQ(saved.exposure.value, 0);
    EXPECT_EQ(saved.saturation.value, 1.0);
    EXPECT_EQ(saved.saturationV2->value, 1.0);
    EXPECT_EQ(saved.gamma.value, 0);
    EXPECT_FALSE(saved.primariesWheels);
    EXPECT_FALSE(saved.rgbMixer);
    EXPECT_FALSE(saved.crop);
    EXPECT_FALSE(saved.disabledFilters);
    EXPECT_FALSE(saved.colorGradeDisabledStyles);
    EXPECT_TRUE(saved.luts.empty());
    EXPECT_TRUE(saved.whites && saved.bloomV2 && saved.halationV2 && saved.tonesCurves && saved.colorSlice);
    EXPECT_EQ(saved.colorSlice->slices->size(), 7u);
    EXPECT_FALSE(saved.halationSaved || saved.bloomIntensity || saved.bloomRadius || saved.bloom);
    EXPECT_NE(saveStore(store).filmGrainFilter.id, saved.filmGrainFilter.id);
}

TEST(StoreConversion, WorkedFilterValuesAndPassThroughFields) {
    EditorFilters store;
    store.modify(P::exposure,
                 [](FilterSliderConfig& r) { std::get<SliderConfig>(r.value.payload()).currentValue = 0.5; });
    store.modify(P::saturation, [](FilterSliderConfig& r) {
        std::get<SliderConfig>(r.value.payload()).currentValue = -0.5;
    });
    SavableFiltersModel base;
    base.gamma.value = 3;
    base.blackPoint.value = 0.2;
    base.bloomIntensity = FilterValues{VSFilterType::exposure, 0.4};
    const SavableFiltersModel saved = savableModel(store, base);
    EXPECT_EQ(saved.exposure.value, 1.0);
    EXPECT_EQ(saved.saturation.value, 0.5);
    EXPECT_EQ(saved.saturationV2->value, 0.5);
    EXPECT_EQ(saved.gamma.value, 0);
    EXPECT_EQ(saved.blackPoint.value, 0.2);
    EXPECT_EQ(saved.bloomIntensity->type, VSFilterType::exposure);
}

TEST(StoreConversion, WheelsAndMixerAreSavedOnlyOffTheirDefaults) {
    EditorFilters store;
    store.modify(P::primariesWheels, [](FilterSliderConfig& r) {
        auto& wheels = std::get<payload::PrimariesWheels>(r.value.payload());
        wheels.gammaG.currentValue = wheels.gammaG.bounds.upper;
    });
    store.modify(P::rgbMixer, [](FilterSliderConfig& r) {
        std::get<payload::RGBMixer>(r.value.payload()).preservesLuminance = false;
    });
    SavableFiltersModel saved = saveStore(store);
    ASSERT_TRUE(saved.primariesWheels && saved.rgbMixer);
    EXPECT_TRUE(saved.primariesWheels->offset->blue && saved.primariesWheels->lumMix);
    EXPECT_EQ(saved.rgbMixer->preserveLuminance, false);
    store.modify(P::primariesWheels, [](FilterSliderConfig& r) {
        auto& wheels = std::get<payload::PrimariesWheels>(r.value.payload());
        wheels.gammaG.currentValue = wheels.gammaG.defaultValue;
    });
    EXPECT_FALSE(saveStore(store).primariesWheels);
}

TEST(StoreConversion, SwitchedOffFiltersAndWheelsStayOffAfterReopening) {
    EditorFilters store;
    store.setDisabled({EditorFilterTypes::bloom});
    store.modify(P::colorGrade, [](FilterSliderConfig& r) {
        std::get<payload::ColorGrading>(r.value.payload()).disabledStyles = {
            AdjustmentType::colorGradeShadowColor};
    });
    const SavableFiltersModel saved = throughJson(saveStore(store));
    EditorFilters reopened;
    writeSavedEdit(saved, reopened, {});
    EXPECT_EQ(reopened.disabled(), DisabledFilters{EditorFilterTypes::bloom});
    EXPECT_EQ(payloadOf<payload::ColorGrading>(reopened, P::colorGrade).disabledStyles,
              std::set{AdjustmentType::colorGradeShadowColor});

    // An older edit without the sets leaves the store's switched-off filters alone.
    EditorFilters inUse;
    inUse.setDisabled({EditorFilterTypes::grain});
    writeSavedEdit(SavableFiltersModel{}, inUse, {});
    EXPECT_EQ(inUse.disabled(), DisabledFilters{EditorFilterTypes::grain});
}

TEST(SavedEditApply, OnlyTheEighteenOldFieldsResetTheRest) {
    EditorFilters store;
    std::mt19937 random(7);
    test::randomizeStore(store, random, {});
    const std::string idBefore = store.get(P::whites).id;
    SavableFiltersModel old;
    old.saturation.value = 1.0;
    writeSavedEdit(old, store, {});
    EXPECT_EQ(store.get(P::whites).id, idBefore);
    EXPECT_EQ(store.get(P::whites).value.sliderValue().currentValue, 0);
    EXPECT_EQ(store.get(P::saturation).value.sliderValue().currentValue, 0);
    EXPECT_FALSE(payloadOf<payload::FilmDensity>(store, P::filmDensity).isModified());
    EXPECT_FALSE(payloadOf<payload::Crop>(store, P::crop).isModified());
    EXPECT_FALSE(payloadOf<payload::RGBMixer>(store, P::rgbMixer).isModified());
    EXPECT_EQ(payloadOf<payload::ColorSpaceTransform>(store, P::colorSpaceTransform),
              payload::ColorSpaceTransform{});
}

TEST(SavedEditApply, EveryRecordSignalsOnceAlsoWhenUnchanged) {
    EditorFilters store;
    std::vector<int> signals(filterPropertyCount, 0);
    std::vector<Subscription> subscriptions;
    for (const P property : allFilterProperties()) {
        subscriptions.push_back(
            store.onChange(property, [&signals, property] { ++signals[static_cast<int>(property)]; }));
    }
    writeSavedEdit(SavableFiltersModel{}, store, {});
    EXPECT_EQ(signals, std::vector<int>(filterPropertyCount, 1));
}

TEST(SavedEditApply, OptionalRecordRules) {
    SavableFiltersModel saved;
    saved.saturationV2 = FilterValues::NumberSlider{1.5};
    saved.colorSpaceTransform = FilterValues::ColorSpaceTransform{};
    saved.colorSpaceTransform->inputGamma = payload::ColorSpaceTransform::Gamma::sonySLog3;
    saved.rgbMixer = FilterValues::RGBMixer{};
    saved.rgbMixer->green = FilterValues::RGBMixer::Row{std::nullopt, 0.8, std::nullopt};
    saved.colorSlice = FilterValues::ColorSlice{};
    saved.colorSlice->slices = std::vector<FilterValues::ColorSlice::Slice>(9, {0.1, 0.2, 0.3, 0.4});
    saved.crop = FilterValues::Crop{0.1, 0.1, 0.5, 0.5, std::nullopt, std::nullopt};
    EditorFilters store;
    writeSavedEdit(saved, store, {});
    EXPECT_EQ(store.get(P::saturation).value.sliderValue().filterValue(), 1.5);
    const auto transform = payloadOf<payload::ColorSpaceTransform>(store, P::colorSpaceTransform);
    EXPECT_EQ(transform.timelineColorSpace, payload::ColorSpaceTransform::ColorSpace::rec709);
    EXPECT_EQ(transform.timelineGamma, payload::ColorSpaceTransform::Gamma::rec709);
    EXPECT_FALSE(transform.toneMapping);
    const auto mixer = payloadOf<payload::RGBMixer>(store, P::rgbMixer);
    EXPECT_TRUE(mixer.preservesLuminance);
    EXPECT_FALSE(mixer.isMonochrome);
    EXPECT_NEAR(mixer.greenFromGreen.filterValue(), 0.8, 1e-12);
    EXPECT_EQ(mixer.greenFromRed.currentValue, payload::RGBMixer{}.greenFromRed.currentValue);
    const auto slice = payloadOf<payload::ColorSlice>(store, P::colorSlice);
    EXPECT_NEAR(slice.slices[6].saturation.filterValue(), 0.4, 1e-12);
    const auto crop = payloadOf<payload::Crop>(store, P::crop);
    EXPECT_TRUE(crop.normalizedRect && !crop.transformation && !crop.cropInfo);
}

TEST(SavedEditApply, ShortSavedSliceListsKeepTheOtherSlicesAtDefault) {
    SavableFiltersModel saved;
    saved.colorSlice = FilterValues::ColorSlice{};
    saved.colorSlice->slices =
        std::vector<FilterValues::ColorSlice::Slice>(3, {std::nullopt, 0.2, std::nullopt, std::nullopt});
    EditorFilters store;
    writeSavedEdit(saved, store, {});
    const auto slice = payloadOf<payload::ColorSlice>(store, P::colorSlice);
    EXPECT_NEAR(slice.slices[2].hue.filterValue(), 0.2, 1e-12);
    EXPECT_TRUE(slice.slices[3].hue.isAtDefaultValue());
}

TEST(SavedEditApply, HslBandsAndToneCurvesOfAnyLengthAreMadeSafe) {
    SavableFiltersModel saved;
    saved.hsl.inputShift = {CIVectorCodableWrapper{{0.2, 1, 1}}};
    saved.tonesCurves = payload::ToneCurves{};
    saved.tonesCurves->red.points = {0, 1};
    saved.tonesCurves->blue.points = {};
    EditorFilters store;
    writeSavedEdit(saved, store, {});
    const auto hsl = payloadOf<HSLFilterCore>(store, P::hsl);
    ASSERT_EQ(hsl.inputShift.size(), 8u);
    EXPECT_EQ(hsl.inputShift[0].vector, (std::vector<double>{0.2, 1, 1}));
    const auto curves = payloadOf<payload::ToneCurves>(store, P::toneCurves);
    EXPECT_EQ(curves.red.points.size(), 5u);
    EXPECT_EQ(curves.blue.points.size(), 5u);
}

TEST(SavedEditApply, HalationBranches) {
    const auto halationAfter = [](const SavableFiltersModel& saved) {
        EditorFilters store;
        store.modify(P::halation, [](FilterSliderConfig& r) {
            auto& halation = std::get<payload::Halation>(r.value.payload());
            halation.radius.currentValue = halation.radius.bounds.upper;
        });
        writeSavedEdit(saved, store, {});
        return payloadOf<payload::Halation>(store, P::halation);
    };
    SavableFiltersModel classicMask;
    classicMask.halationSaved = VSModels::Halation{};
    classicMask.halationSaved->maskEnabled = true;
    classicMask.halationSaved->isEnabled = true;
    classicMask.halationSaved->intensity.value = 1.7;
    const auto carried = halationAfter(classicMask);
    EXPECT_EQ(carried.intensity.filterValue(), 1.0);
    EXPECT_EQ(carried.radius.currentValue, carried.radius.bounds.upper);

    // A switched-off classic halation with its mask flag set stays off.
    classicMask.halationSaved->isEnabled = false;
    const auto off = halationAfter(classicMask);
    EXPECT_FALSE(off.isModified());

    SavableFiltersModel legacy;
    legacy.halationV2 = FilterValues::HalationV2{0.5, 0.3, 0.5, 1.0, true};
    const auto legacyHalation = halationAfter(legacy);
    EXPECT_NEAR(legacyHalation.intensity.filterValue(), 0.3, 1e-12);
    EXPECT_EQ(legacyHalation.radius.currentValue, legacyHalation.radius.bounds.upper);

    SavableFiltersModel full;
    full.halationV2 = FilterValues::HalationV2{0.7, 0.3, 0.5, 1.0, false};
    EXPECT_NEAR(halationAfter(full).radius.filterValue(), 0.7, 1e-12);
    EXPECT_FALSE(halationAfter(SavableFiltersModel{}).isModified());
}

TEST(SavedEditApply, ApplyRowChangesOnlyPresentNumbers) {
    payload::RGBMixer mixer;
    const payload::RGBMixer before = mixer;
    FilterValues::RGBMixer::applyRow(payload::RGBMixer::OutputGroup::red, std::nullopt, mixer);
    EXPECT_EQ(mixer, before);
    FilterValues::RGBMixer::applyRow(payload::RGBMixer::OutputGroup::blue,
                                     FilterValues::RGBMixer::Row{std::nullopt, 0.3, std::nullopt}, mixer);
    EXPECT_NEAR(mixer.blueFromGreen.currentValue, mixer.blueFromGreen.sliderValue(0.3), 1e-12);
    EXPECT_EQ(mixer.blueFromRed, before.blueFromRed);
    EXPECT_EQ(mixer.redFromGreen, before.redFromGreen);
}

} // namespace
} // namespace velisto
