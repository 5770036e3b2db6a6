/*
 * Fills an EditorFilters store with random values and checks two such stores against each other.
 * Randomizing copies a record out of the store, moves its sliders, then sets the choices, flags
 * and colours that need their own code, and writes the record back. The comparison walks the same
 * list of properties: it copies both records, carries ids and nearly equal numbers over from the
 * expected copy to the actual one, and leaves the verdict to ==. Randomness comes from the
 * caller's generator, so the caller's seed decides the edit.
 */
#include "StoreSupport.h"

#include <gtest/gtest.h>

#include <cmath>

namespace velisto::test {
namespace {

// Picks out payload types with a static fields() table. Generic visitors test it with if
// constexpr, so payloads without a table still compile.
template <class T>
concept HasFieldTable = requires {
    T::fields();
};

// A position on a side of the default where both the slider and its filter
// range have room, so that the position survives the filter mapping.
double randomPosition(const SliderConfig& slider, std::mt19937& random) {
    const double low = slider.bounds.lower;
    const double high = slider.bounds.upper;
    const double d = slider.defaultValue;
    // A side is closed when the filter's default already sits at that end of its range: with a
    // range of 0 to 1 and a default of 0, just the upward side is open. A slider without a filter
    // range is open both ways.
    const auto filterRoom = [&](bool up) {
        if (!slider.filterRange) {
            return true;
        }
        const auto& range = *slider.filterRange;
        return up ? range.range.upper != range.defaultValue : range.range.lower != range.defaultValue;
    };
    // The side is drawn before the position, so both get the same chance whatever their lengths:
    // bounds 0 to 100 with default 20 give {20, 100} and {0, 20}, half the draws each.
    std::vector<std::pair<double, double>> sides;
    if (high > d && filterRoom(true)) {
        sides.push_back({d, high});
    }
    if (low < d && filterRoom(false)) {
        sides.push_back({low, d});
    }
    // Must come before the draw: with no sides, size() - 1 would wrap around to the largest
    // size_t.
    if (sides.empty()) {
        return d;
    }
    const auto [from, to] = sides[std::uniform_int_distribution<std::size_t>(0, sides.size() - 1)(random)];
    return std::uniform_real_distribution<double>(from, to)(random);
}

double unit(std::mt19937& random) {
    return std::uniform_real_distribution<double>(0, 1)(random);
}
bool coin(std::mt19937& random) {
    return std::bernoulli_distribution(0.5)(random);
}

template <class E>
E randomCase(std::mt19937& random) {
    // Needs at least one case, for the same size() - 1. The value already held can be drawn again.
    const auto cases = allCases<E>();
    return cases[std::uniform_int_distribution<std::size_t>(0, cases.size() - 1)(random)];
}

RGB randomColour(std::mt19937& random) {
    return {unit(random), unit(random), unit(random)};
}

template <class T>
void randomizeSliders(T& payload, std::mt19937& random) {
    for (const auto& field : T::fields().sliders) {
        // The table's accessor yields a reference into the payload, so the assignment changes the
        // payload itself.
        SliderConfig& slider = field.ref(payload);
        slider.currentValue = randomPosition(slider, random);
    }
}

// Sets by hand what the slider pass in randomizeStore leaves alone. A payload holds one
// alternative, so at most one branch runs, and a kind not listed here stays as it came. The
// library matters to the LUT branch alone.
void randomizeDiscretes(EditorFilterValue& value, std::mt19937& random,
                        const std::vector<LUTValue>& library) {
    auto& payload = value.payload();
    if (auto* p = std::get_if<payload::Diffusion>(&payload)) {
        p->family = randomCase<DiffusionFamily>(random);
    } else if (auto* p = std::get_if<payload::PrintSimulation>(&payload)) {
        p->paperType = randomCase<PrintPaperType>(random);
    } else if (auto* p = std::get_if<payload::SplitTone2499Log>(&payload)) {
        p->preset = randomCase<SplitTonePreset>(random);
    } else if (auto* p = std::get_if<payload::Blanking>(&payload)) {
        p->preset = randomCase<AspectRatioPreset>(random);
    } else if (auto* p = std::get_if<payload::Technicolor3Strip>(&payload)) {
        p->preserveClipping = coin(random);
    } else if (auto* p = std::get_if<payload::LensDistortion>(&payload)) {
        p->edgeTransparent = coin(random);
    } else if (auto* p = std::get_if<payload::ColorSeparation>(&payload)) {
        p->colorWash = coin(random);
        p->complementaryHue.colorValue = randomColour(random);
    } else if (auto* p = std::get_if<payload::RGBMixer>(&payload)) {
        p->preservesLuminance = coin(random);
        p->isMonochrome = coin(random);
        p->autoNormalizeGreen = coin(random);
    } else if (auto* p = std::get_if<payload::ColorGrading>(&payload)) {
        // randomizeStore keeps colour grading out of its slider pass, so the wheels are set here:
        // the position goes to its default, and colour and blend carry the edit.
        for (SliderConfig* wheel : {&p->shadowColor, &p->midtoneColor, &p->highlightColor, &p->globalColor}) {
            wheel->currentValue = wheel->defaultValue;
            wheel->colorValue = randomColour(random);
            wheel->colorGradeBlend = unit(random);
        }
        p->disabledStyles = {AdjustmentType::colorGradeMidtoneColor};
    } else if (auto* p = std::get_if<payload::Textures>(&payload)) {
        p->selected = randomCase<GrainOverlayFiltersOptions>(random);
    } else if (auto* p = std::get_if<payload::Grain>(&payload)) {
        p->seed = 1000 * unit(random);
    } else if (auto* p = std::get_if<HSLFilterCore>(&payload)) {
        for (auto& band : p->inputShift) {
            // The first component falls in -0.5 to 0.5, the other two in 0 to 2; draws of 0.25,
            // 0.5 and 0.5 give {-0.25, 1, 1}.
            band.vector = {unit(random) - 0.5, unit(random) * 2, unit(random) * 2};
        }
    } else if (auto* p = std::get_if<payload::ToneCurves>(&payload)) {
        for (auto* curve : {&p->rgb, &p->red, &p->green, &p->blue}) {
            for (double& level : curve->points) {
                level = unit(random);
            }
        }
    } else if (auto* p = std::get_if<payload::ResolveCurves>(&payload)) {
        // This is a copy, so the changed point takes effect through setPoints below. front() needs
        // a curve with at least one point.
        auto points = p->points(payload::ResolveCurves::CurveKind::saturationVsLuminance);
        points.front().y = unit(random);
        p->setPoints(points, payload::ResolveCurves::CurveKind::saturationVsLuminance);
        p->activeCurve = payload::ResolveCurves::CurveKind::hueVsLuminance;
        p->bezierEnabled = true;
    } else if (auto* p = std::get_if<payload::ColorSpaceTransform>(&payload)) {
        using CS = payload::ColorSpaceTransform;
        p->inputColorSpace = randomCase<CS::ColorSpace>(random);
        p->inputGamma = randomCase<CS::Gamma>(random);
        p->outputColorSpace = randomCase<CS::ColorSpace>(random);
        p->outputGamma = randomCase<CS::Gamma>(random);
        p->timelineColorSpace = randomCase<CS::ColorSpace>(random);
        p->timelineGamma = randomCase<CS::Gamma>(random);
        p->toneMapping = coin(random);
    } else if (auto* p = std::get_if<payload::Crop>(&payload)) {
        // The first pair stays below 0.5, so adding 0.5 and 0.4 to it cannot pass 1 and 0.9.
        p->normalizedRect = RectF{{unit(random) * 0.5, unit(random) * 0.5}, {0.5, 0.4}};
        p->transformation =
            payload::Crop::TransformPayload{{3, 4}, 0.1, 1.2, RectF{{1, 2}, {300, 200}}, true, false};
        p->cropInfo = payload::Crop::InfoPayload{
            {1, 2},
            0.2,
            1.1,
            1.1,
            {300, 200},
            {390, 600},
            payload::Crop::RegionPayload{{0.1, 0.1}, {0.9, 0.1}, {0.1, 0.9}, {0.9, 0.9}}};
    } else if (auto* p = std::get_if<payload::Luts>(&payload)) {
        // Appends one entry per library LUT, in library order, after whatever the record already
        // holds. lutRecord builds a whole record from a span, so each copy is wrapped alone and
        // its single entry taken out.
        for (const LUTValue& lut : library) {
            LUTValue copy = lut;
            copy.intensity = unit(random);
            p->luts.push_back(lutRecord(std::span(&copy, 1)).luts.front());
        }
    }
}

// Gives `actual`'s sliders `expected`'s ids and snaps numbers within 1e-9,
// so that == then compares everything else exactly.
void alignSlider(const SliderConfig& expected, SliderConfig& actual) {
    actual.id = expected.id;
    // A difference of 1e-12 is snapped away; one of 1e-6 stays and makes == fail.
    if (std::abs(actual.currentValue - expected.currentValue) < 1e-9) {
        actual.currentValue = expected.currentValue;
    }
    if (expected.colorValue && actual.colorValue) {
        actual.colorValue = expected.colorValue;
    }
    if (std::abs(actual.colorGradeBlend - expected.colorGradeBlend) < 1e-9) {
        actual.colorGradeBlend = expected.colorGradeBlend;
    }
}

void alignValue(const EditorFilterValue& expected, EditorFilterValue& actual) {
    // Records of different kinds stay untouched and compare as they are. The return also guards
    // the dereference of expected.get<T>() below, which needs both sides to hold the same type.
    if (expected.kind() != actual.kind()) {
        return;
    }
    std::visit(
        [&](auto& target) {
            using T = std::remove_cvref_t<decltype(target)>;
            const T& source = *expected.get<T>();
            if constexpr (std::is_same_v<T, SliderConfig>) {
                alignSlider(source, target);
            } else if constexpr (std::is_same_v<T, payload::Luts>) {
                // Stops at the shorter list; surplus entries are left for == to judge. An entry
                // has two intensities, the slider's and the LUT's own, and both are aligned.
                for (std::size_t i = 0; i < std::min(source.luts.size(), target.luts.size()); ++i) {
                    alignSlider(source.luts[i].intensity, target.luts[i].intensity);
                    if (std::abs(source.luts[i].lut.intensity - target.luts[i].lut.intensity) < 1e-9) {
                        target.luts[i].lut.intensity = source.luts[i].lut.intensity;
                    }
                }
            } else if constexpr (HasFieldTable<T>) {
                for (const auto& field : T::fields().sliders) {
                    alignSlider(field.cref(source), field.ref(target));
                }
            }
        },
        actual.payload());
}

} // namespace

void randomizeStore(EditorFilters& store, std::mt19937& random, const std::vector<LUTValue>& library) {
    for (const FilterProperty property : allFilterProperties()) {
        // Works on a copy, so nothing reaches the store until set() below.
        FilterSliderConfig record = store.get(property);
        std::visit(
            [&](auto& payload) {
                using T = std::remove_cvref_t<decltype(payload)>;
                if constexpr (std::is_same_v<T, SliderConfig>) {
                    payload.currentValue = randomPosition(payload, random);
                } else if constexpr (HasFieldTable<T> && !std::is_same_v<T, payload::ColorGrading>) {
                    randomizeSliders(payload, random);
                }
            },
            record.value.payload());
        randomizeDiscretes(record.value, random, library);
        // EXPECT lets the loop go on, so a refused record is reported by name and the remaining
        // properties are still filled.
        EXPECT_TRUE(store.set(property, record)) << propertyName(property);
    }
    store.setDisabled({EditorFilterTypes::grain, EditorFilterTypes::luts});
}

void expectSameEdit(const EditorFilters& expected, const EditorFilters& actual) {
    for (const FilterProperty property : allFilterProperties()) {
        const FilterSliderConfig want = expected.get(property);
        // Not const, because alignValue writes into it; the actual store itself stays unchanged.
        FilterSliderConfig got = actual.get(property);
        alignValue(want.value, got.value);
        EXPECT_TRUE(want.value == got.value) << "record " << propertyName(property) << " differs";
    }
    EXPECT_EQ(expected.disabled(), actual.disabled());
}

} // namespace velisto::test
