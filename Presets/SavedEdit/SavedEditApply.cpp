/*
 * Turns a saved edit into live filter records and writes them into a store, at once through
 * writeSavedEdit or after its LUTs have loaded through SavedEditApplier. Helpers such as liveSlice
 * start from a default live record and lay the saved numbers over it. writeSavedEdit computes all
 * records before it writes the first, because some are built from what the store still holds. The
 * applier numbers its applies, loads the LUTs of each one after another, and holds a finished
 * apply back until the earlier ones have written, so the latest request has the last word.
 */
#include "Presets/SavedEdit/SavedEditApply.h"

#include "Presets/SavedEdit/StoreFieldMap.h"

#include <algorithm>
#include <array>

namespace velisto {
namespace {

using P = FilterProperty;
using namespace saved_detail;

// The order in which the records are written.
constexpr FilterProperty writeOrder[] = {
    P::luts,
    P::exposure,
    P::contrast,
    P::highlights,
    P::brightness,
    P::shadows,
    P::temperature,
    P::tint,
    P::dehaze,
    P::vibrance,
    P::clarity,
    P::blacks,
    P::whites,
    P::hue,
    P::fade,
    P::sharpness,
    P::vignette,
    P::structure,
    P::centre,
    P::filmContrast,
    P::shadowToe,
    P::highlightShoulder,
    P::noiseReduction,
    P::filmDensity,
    P::filmSaturation,
    P::chromaticAberration,
    P::foliage,
    P::technicolor3Strip,
    P::splitTone2499Log,
    P::bleachBypass,
    P::lensDistortion,
    P::crtEmulation,
    P::colorSpaceTransform,
    P::blanking,
    P::desatch,
    P::sixColorValue,
    P::tetra,
    P::saturation,
    P::bloom,
    P::diffusion,
    P::colorSeparation,
    P::colorSlice,
    P::primariesWheels,
    P::rgbMixer,
    P::hsl,
    P::grain,
    P::halation,
    P::printSimulation,
    P::colorGrade,
    P::textures,
    P::toneCurves,
    P::resolveCurves,
    P::crop,
};
// The one-slider filters without a field of their own follow.
static_assert(std::size(writeOrder) + unnamedSliders.size() == filterPropertyCount);

// Saved edits hold filter values while currentValue is on the slider's own scale, so a number must
// pass through sliderValue and not be assigned directly.
void map(SliderConfig& slider, double filterNumber) {
    slider.currentValue = slider.sliderValue(filterNumber);
}

// An absent number leaves the slider untouched. In the helpers below that means the default of the
// new live record.
void map(SliderConfig& slider, const std::optional<double>& filterNumber) {
    if (filterNumber) {
        map(slider, *filterNumber);
    }
}

payload::ColorSpaceTransform liveTransform(const std::optional<FilterValues::ColorSpaceTransform>& saved) {
    payload::ColorSpaceTransform live;
    if (saved) {
        live.inputColorSpace = saved->inputColorSpace;
        live.inputGamma = saved->inputGamma;
        live.outputColorSpace = saved->outputColorSpace;
        live.outputGamma = saved->outputGamma;
        // The timeline pair may be absent in a saved transform that is itself present; it then
        // reads as rec709, whatever the default record holds.
        live.timelineColorSpace =
            saved->timelineColorSpace.value_or(payload::ColorSpaceTransform::ColorSpace::rec709);
        live.timelineGamma = saved->timelineGamma.value_or(payload::ColorSpaceTransform::Gamma::rec709);
        live.toneMapping = saved->toneMapping;
    }
    return live;
}

payload::ColorSeparation liveSeparation(const std::optional<FilterValues::ColorSeparation>& saved) {
    payload::ColorSeparation live;
    if (saved) {
        map(live.strength, saved->strength);
        map(live.targetHue, saved->targetHue);
        map(live.targetSaturation, saved->targetSaturation);
        map(live.complementaryHue, saved->complementaryHue);
        map(live.highSaturationMask, saved->highSaturationMask);
        map(live.luminanceMask, saved->luminanceMask);
        map(live.preserveNeutrals, saved->preserveNeutrals);
        map(live.separationMethod, saved->separationMethod);
        // Guarded so that an absent colour does not wipe the one the default slider may carry.
        if (saved->complementaryColor) {
            live.complementaryHue.colorValue = saved->complementaryColor;
        }
        live.colorWash = saved->colorWash;
    }
    return live;
}

// Saved slices beyond the seven are ignored; missing ones keep their defaults.
payload::ColorSlice liveSlice(const std::optional<FilterValues::ColorSlice>& saved) {
    payload::ColorSlice live;
    if (!saved) {
        return live;
    }
    // A record without a slice list gives a count of 0, and the global sliders below are still
    // mapped. With 3 saved slices the first 3 live ones are set; with 9 saved and 7 live the count
    // is 7, which keeps both indexes in range.
    const std::size_t count = saved->slices ? std::min(saved->slices->size(), live.slices.size()) : 0;
    for (std::size_t i = 0; i < count; ++i) {
        const auto& slice = (*saved->slices)[i];
        map(live.slices[i].centre, slice.centre);
        map(live.slices[i].hue, slice.hue);
        map(live.slices[i].density, slice.density);
        map(live.slices[i].saturation, slice.saturation);
    }
    map(live.globalDensity, saved->globalDensity);
    map(live.globalSaturation, saved->globalSaturation);
    map(live.globalHue, saved->globalHue);
    map(live.denDepth, saved->denDepth);
    map(live.satDepth, saved->satDepth);
    map(live.satBalance, saved->satBalance);
    return live;
}

payload::PrimariesWheels liveWheels(const std::optional<FilterValues::PrimariesWheels>& saved) {
    payload::PrimariesWheels live;
    if (!saved) {
        return live;
    }
    using Wheel = FilterValues::PrimariesWheels::Wheel;
    // The three channels of a wheel stand or fall together: when the stored wheel is absent, red,
    // green and blue all keep their defaults.
    const auto wheel = [](const std::optional<Wheel>& stored, SliderConfig& r, SliderConfig& g,
                          SliderConfig& b) {
        if (stored) {
            map(r, stored->red);
            map(g, stored->green);
            map(b, stored->blue);
        }
    };
    wheel(saved->lift, live.liftR, live.liftG, live.liftB);
    wheel(saved->gamma, live.gammaR, live.gammaG, live.gammaB);
    wheel(saved->gain, live.gainR, live.gainG, live.gainB);
    wheel(saved->offset, live.offsetR, live.offsetG, live.offsetB);
    map(live.masterLift, saved->masterLift);
    map(live.masterGamma, saved->masterGamma);
    map(live.masterGain, saved->masterGain);
    map(live.lumMix, saved->lumMix);
    return live;
}

payload::RGBMixer liveMixer(const std::optional<FilterValues::RGBMixer>& saved) {
    payload::RGBMixer live;
    if (!saved) {
        return live;
    }
    using Group = payload::RGBMixer::OutputGroup;
    FilterValues::RGBMixer::applyRow(Group::red, saved->red, live);
    FilterValues::RGBMixer::applyRow(Group::green, saved->green, live);
    FilterValues::RGBMixer::applyRow(Group::blue, saved->blue, live);
    map(live.monoRed, saved->monoRed);
    map(live.monoGreen, saved->monoGreen);
    map(live.monoBlue, saved->monoBlue);
    // Absent flags get fixed fallbacks here: luminance preservation reads as on, the monochrome
    // and normalizing flags as off.
    live.preservesLuminance = saved->preserveLuminance.value_or(true);
    live.isMonochrome = saved->monochrome.value_or(false);
    live.autoNormalizeRed = saved->autoNormalizeRed.value_or(false);
    live.autoNormalizeGreen = saved->autoNormalizeGreen.value_or(false);
    live.autoNormalizeBlue = saved->autoNormalizeBlue.value_or(false);
    return live;
}

// An intensity-only halation (a classic one whose mask flag is set and that
// is switched on, or an older record of the newer set) carries only its
// intensity, clamped to 0...1, into the halation the store holds now.
payload::Halation liveHalation(const SavableFiltersModel& saved, const EditorFilters& store) {
    // Starts from the store's current halation, so radius, colour intensity and tone survive and
    // only the intensity moves. An intensity of 1.4 is applied as 1.0. This reads the store, so it
    // has to run before the halation is written.
    const auto intensityOnly = [&store](double intensity) {
        payload::Halation live = store.get(P::halation).value.halationValue();
        map(live.intensity, std::clamp(intensity, 0.0, 1.0));
        return live;
    };
    // This test comes first, so a classic halation that passes it wins over any halationV2 in the
    // same edit. One that is switched off or has no mask flag is ignored, and halationV2 decides.
    if (saved.halationSaved && saved.halationSaved->maskEnabled && saved.halationSaved->isEnabled) {
        return intensityOnly(saved.halationSaved->intensity.value);
    }
    if (saved.halationV2 && saved.halationV2->isLegacyIntensityOnly) {
        return intensityOnly(saved.halationV2->intensity);
    }
    // Unlike the two cases above, a full record replaces the store's halation altogether. With no
    // halationV2 the default halation is returned, which resets the filter.
    payload::Halation live;
    if (saved.halationV2) {
        map(live.radius, saved.halationV2->radius);
        map(live.intensity, saved.halationV2->intensity);
        map(live.colorIntensity, saved.halationV2->colorIntensity);
        map(live.colorTone, saved.halationV2->colorTone);
    }
    return live;
}

payload::ColorGrading liveColorGrade(const SavableFiltersModel& saved) {
    payload::ColorGrading live;
    const auto wheel = [](const VSModels::ColorGrade& stored, SliderConfig& slider) {
        slider.colorValue = stored.color;
        // The opacity is converted on the scale of a blending slider, not on that of the colour
        // slider it is stored in.
        slider.colorGradeBlend = SliderConfig(AdjustmentType::blending).sliderValue(stored.opacity);
    };
    wheel(saved.colorGrade.shadows, live.shadowColor);
    wheel(saved.colorGrade.midtones, live.midtoneColor);
    wheel(saved.colorGrade.highlights, live.highlightColor);
    wheel(saved.colorGrade.global, live.globalColor);
    if (saved.colorGradeDisabledStyles) {
        live.disabledStyles.insert(saved.colorGradeDisabledStyles->begin(),
                                   saved.colorGradeDisabledStyles->end());
    }
    return live;
}

// Curves built in code may hold any number of levels; the render reads five.
payload::ToneCurves liveToneCurves(const std::optional<payload::ToneCurves>& saved) {
    payload::ToneCurves curves = saved.value_or(payload::ToneCurves{});
    for (auto* data : {&curves.rgb, &curves.red, &curves.green, &curves.blue}) {
        // Points and default points are checked separately, since either list can have the wrong
        // length alone. Lists that already have the right length are left exactly as saved.
        if (data->points.size() != payload::ToneCurves::levelCount) {
            data->points = payload::resampledToFiveLevels(data->points);
        }
        if (data->defaultPoints.size() != payload::ToneCurves::levelCount) {
            data->defaultPoints = payload::resampledToFiveLevels(data->defaultPoints);
        }
    }
    return curves;
}

} // namespace

// Gathers one value per property, then writes them in a fixed order. The LUT record comes from
// resolvedLuts and saved.luts is not read, so the caller has to resolve the references beforehand.
void writeSavedEdit(const SavableFiltersModel& saved, EditorFilters& store,
                    std::span<const LUTValue> resolvedLuts) {
    // Indexed by the numeric value of the property, so the enumerators have to lie between 0 and
    // filterPropertyCount - 1. A slot stays empty until set fills it.
    std::array<std::optional<EditorFilterValue>, filterPropertyCount> values;
    const auto set = [&values](FilterProperty property, EditorFilterValue value) {
        values[static_cast<std::size_t>(property)] = std::move(value);
    };
    // Copies the store's own slider and changes only its position, so the rest of that slider's
    // configuration is kept.
    const auto slider = [&store](FilterProperty property, double filterNumber) {
        SliderConfig base = store.get(property).value.sliderValue();
        map(base, filterNumber);
        return base;
    };

    set(P::luts, lutRecord(resolvedLuts));
    for (const ScalarPair& pair : scalarPairs) {
        set(pair.property, slider(pair.property, (saved.*pair.saved).value));
    }
    for (const NumberSliderPair& pair : numberSliderPairs) {
        const auto& number = saved.*pair.saved;
        // A missing number does not keep the store's current position: the slider's default is
        // used in its place, so applying an edit also resets what the edit does not mention.
        const SliderConfig base = store.get(pair.property).value.sliderValue();
        set(pair.property, slider(pair.property, number ? number->value : base.defaultValue));
    }
    for (const FilterProperty property : unnamedSliders) {
        const auto number = saved.sliders.find(property);
        const SliderConfig base = store.get(property).value.sliderValue();
        set(property,
            slider(property, number != saved.sliders.end() ? number->second.value : base.defaultValue));
    }
    set(P::saturation,
        slider(P::saturation, saved.saturationV2 ? saved.saturationV2->value : saved.saturation.value));
    // Each saved type names its live type through LiveRecord, and applyTo maps the numbers back.
    // An absent record still sets a default live value, so the property is reset, not skipped.
    forEachMirroredPair([&](auto pair) {
        using Saved = typename decltype(pair)::Saved;
        typename Saved::LiveRecord live;
        if (auto record = saved.*pair.saved) {
            record->applyTo(live);
            copyDiscretes(*record, live, true);
        }
        set(pair.property, std::move(live));
    });
    payload::Foliage foliage;
    if (saved.foliage) {
        map(foliage.foliageC, saved.foliage->saturation);
        map(foliage.foliageY, saved.foliage->tone);
        map(foliage.foliageR, saved.foliage->range);
    }
    set(P::foliage, foliage);
    payload::SplitTone2499Log split;
    if (saved.splitTone2499Log) {
        map(split.filmSaturation, saved.splitTone2499Log->filmSaturation);
        map(split.process, saved.splitTone2499Log->process);
        map(split.strength, saved.splitTone2499Log->strength);
        split.preset = saved.splitTone2499Log->preset;
    }
    set(P::splitTone2499Log, split);
    set(P::colorSpaceTransform, liveTransform(saved.colorSpaceTransform));
    set(P::colorSeparation, liveSeparation(saved.colorSeparation));
    set(P::colorSlice, liveSlice(saved.colorSlice));
    set(P::primariesWheels, liveWheels(saved.primariesWheels));
    set(P::rgbMixer, liveMixer(saved.rgbMixer));
    // Works on a copy, so the saved model stays as it was. Decoding has already settled the band
    // count, but a model built in code can arrive with another one.
    HSLFilterCore hsl{saved.hsl.inputShift};
    HSLFilter::normalizeBands(hsl.inputShift);
    set(P::hsl, hsl);
    set(P::halation, liveHalation(saved, store));
    set(P::colorGrade, liveColorGrade(saved));
    payload::Textures textures;
    map(textures.intensity, saved.filmGrainFilter.intensity);
    textures.selected = saved.filmGrainFilter.selected;
    set(P::textures, textures);
    set(P::toneCurves, liveToneCurves(saved.tonesCurves));
    set(P::resolveCurves, saved.resolveCurves.value_or(payload::ResolveCurves{}));
    set(P::crop, saved.crop ? saved.crop->liveCrop() : payload::Crop{});

    // Relies on set having filled the slot of every listed property. The move leaves the optional
    // engaged, so a property listed twice would be written again with a moved-from value.
    const auto write = [&](FilterProperty property) {
        auto& value = values[static_cast<std::size_t>(property)];
        store.modify(property, [&value](FilterSliderConfig& record) { record.value = std::move(*value); });
    };
    std::ranges::for_each(writeOrder, write);
    std::ranges::for_each(unnamedSliders, write);
    // An absent list leaves the store's disabled filters alone, whereas a present but empty list
    // passes on an empty set.
    if (saved.disabledFilters) {
        store.setDisabled(DisabledFilters(saved.disabledFilters->begin(), saved.disabledFilters->end()));
    }
}

// Shared by the applier and its pending callbacks. It has no lock, so applies have to be started
// on the thread that the main dispatcher runs its posts on.
struct SavedEditApplier::State {
    std::shared_ptr<SavedLutLibrary> library;
    MainDispatcher* main = nullptr;
    std::uint64_t nextGeneration = 0;
    // The generation whose write is due next. It never passes nextGeneration; the generations from
    // here up to that one are still loading or wait in ready.
    std::uint64_t nextToWrite = 0;
    // Applies whose loads are done, waiting for the earlier ones.
    std::map<std::uint64_t, std::function<void()>> ready;
};

namespace {

// All that one apply needs between its start and its write. Callbacks hold it by shared_ptr, so it
// lives until the write has run.
struct ApplyJob {
    std::uint64_t generation = 0;
    SavableFiltersModel saved;
    std::shared_ptr<const Image> image;
    // The writing phase, with the resolved LUTs; it also reports completion.
    std::function<void(const SavableFiltersModel&, std::span<const LUTValue>)> write;
    std::vector<LUTValue> resolved;
    // Index of the LUT being loaded; when it equals the size of resolved, the loads are done.
    std::size_t nextLoad = 0;
};

} // namespace

struct ApplierSteps {
    using State = SavedEditApplier::State;
    static void loadNext(const std::shared_ptr<State>& state, const std::shared_ptr<ApplyJob>& job);
    // Runs every apply whose turn has come, in generation order.
    static void flushReady(const std::shared_ptr<State>& state);
};

SavedEditApplier::SavedEditApplier(std::shared_ptr<SavedLutLibrary> library, MainDispatcher& main)
    : m_state(std::make_shared<State>()) {
    m_state->library = std::move(library);
    // Kept as a plain pointer, so the dispatcher has to outlive the applier and any load still
    // under way.
    m_state->main = &main;
}

// Destroying the applier cancels nothing: pending loads hold their own reference to the state, and
// their applies still write and report.
SavedEditApplier::~SavedEditApplier() = default;

// The store is held by the write step, so it stays alive until its turn comes. The done callback
// may be empty; otherwise it runs directly after the write.
std::uint64_t SavedEditApplier::apply(SavableFiltersModel saved, std::shared_ptr<EditorFilters> store,
                                      std::shared_ptr<const Image> image, std::function<void()> done) {
    return start(std::move(saved), std::move(image),
                 [store = std::move(store), done = std::move(done)](const SavableFiltersModel& model,
                                                                    std::span<const LUTValue> resolved) {
                     writeSavedEdit(model, *store, resolved);
                     if (done) {
                         done();
                     }
                 });
}

std::uint64_t SavedEditApplier::applyClassic(SavableFiltersModel saved, Filters filters,
                                             std::shared_ptr<const Image> image,
                                             std::function<void(Filters)> done) {
    return start(std::move(saved), std::move(image),
                 [filters = std::move(filters), done = std::move(done)](const SavableFiltersModel& model,
                                                                        std::span<const LUTValue> resolved) {
                     // The captured filters are const inside this lambda, so the write goes into a
                     // copy, which is then handed to the caller.
                     Filters written = filters;
                     writeSavedEditClassic(model, written, resolved);
                     if (done) {
                         done(std::move(written));
                     }
                 });
}

std::uint64_t SavedEditApplier::start(SavableFiltersModel saved, std::shared_ptr<const Image> image,
                                      Write write) {
    auto job = std::make_shared<ApplyJob>();
    job->generation = m_state->nextGeneration++;
    // Has to come before the move of saved in the next step, which would leave the LUT list empty
    // or unspecified.
    job->resolved = resolveSavedLuts(saved.luts, m_state->library->candidates());
    job->saved = std::move(saved);
    job->image = std::move(image);
    job->write = std::move(write);
    // With no LUTs to load and no earlier apply pending, the write and its done callback run
    // inside this call, before the caller has received the generation number.
    ApplierSteps::loadNext(m_state, job);
    return job->generation;
}

void ApplierSteps::loadNext(const std::shared_ptr<State>& state, const std::shared_ptr<ApplyJob>& job) {
    // Also true at once for an edit without LUTs, which then still queues behind earlier applies.
    if (job->nextLoad == job->resolved.size()) {
        state->ready[job->generation] = [job] { job->write(job->saved, job->resolved); };
        flushReady(state);
        return;
    }
    const LUTValue& lut = job->resolved[job->nextLoad];
    // The callback carries no result, so the apply moves on whatever came of the load. It has to
    // arrive exactly once per LUT: without it this apply and all later ones would wait, and a
    // second one would advance nextLoad too far.
    state->library->load(lut, job->image, [state, job] {
        state->main->post([state, job] {
            ++job->nextLoad;
            loadNext(state, job);
        });
    });
}

void ApplierSteps::flushReady(const std::shared_ptr<State>& state) {
    // If generations 1 and 2 finish loading before 0, both stay in ready; once 0 arrives, the loop
    // writes 0, 1 and 2 in one go. The map is searched anew each round because a write may change
    // it.
    for (auto next = state->ready.find(state->nextToWrite); next != state->ready.end();
         next = state->ready.find(state->nextToWrite)) {
        // The entry is taken out and the counter advanced before the write runs, because its done
        // callback may start another apply and re-enter this function. The nested call then finds
        // the next generation due and cannot run this one twice.
        auto write = std::move(next->second);
        state->ready.erase(next);
        ++state->nextToWrite;
        write();
    }
}

} // namespace velisto
