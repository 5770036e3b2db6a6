/*
 * Writes a whole saved edit as one JSON object and reads it back field by field. Encoding walks
 * the writeOrder table and then the sliders map. Decoding starts from a neutral model and sends
 * each key through a reader; the readers differ in what a damaged value leaves behind and whether
 * it is logged. No reader passes an error up, so one bad entry does not cost the rest of the edit.
 * The two directions keep separate field lists, which have to name the same keys.
 */
#include "Presets/SavedEdit/SavableFiltersModel.h"

#include "Presets/SavedEdit/StoreFieldMap.h"

#include "TuCommon/Logger.h"

namespace velisto::json {
namespace {

using Model = SavableFiltersModel;

// Every field in write order.
constexpr auto writeOrder() {
    // Used by encode alone. decode names its keys again by hand, so a new field needs an entry
    // here and a read there with the same spelling; with only the entry here it would be saved and
    // then lost on the next load.
    return std::tuple{key("exposure", &Model::exposure),
                      key("contrast", &Model::contrast),
                      key("highlight", &Model::highlight),
                      key("saturation", &Model::saturation),
                      key("brightness", &Model::brightness),
                      key("shadow", &Model::shadow),
                      key("temp", &Model::temp),
                      key("tint", &Model::tint),
                      key("dehaze", &Model::dehaze),
                      key("vibrance", &Model::vibrance),
                      key("clarity", &Model::clarity),
                      key("colorGrade", &Model::colorGrade),
                      key("hsl", &Model::hsl),
                      key("filmGrainFilter", &Model::filmGrainFilter),
                      key("luts", &Model::luts),
                      key("gamma", &Model::gamma),
                      key("denoise", &Model::denoise),
                      key("blackPoint", &Model::blackPoint),
                      key("halationSaved", &Model::halationSaved),
                      key("halationV2", &Model::halationV2),
                      key("printSimulation", &Model::printSimulation),
                      key("bloomIntensity", &Model::bloomIntensity),
                      key("bloomRadius", &Model::bloomRadius),
                      key("bloom", &Model::bloom),
                      key("bloomV2", &Model::bloomV2),
                      key("diffusion", &Model::diffusion),
                      key("colorSeparation", &Model::colorSeparation),
                      key("colorSlice", &Model::colorSlice),
                      key("primariesWheels", &Model::primariesWheels),
                      key("rgbMixer", &Model::rgbMixer),
                      key("grain", &Model::grain),
                      key("whites", &Model::whites),
                      key("blacks", &Model::blacks),
                      key("hue", &Model::hue),
                      key("fade", &Model::fade),
                      key("sharpness", &Model::sharpness),
                      key("vignette", &Model::vignette),
                      key("structure", &Model::structure),
                      key("centre", &Model::centre),
                      key("filmContrast", &Model::filmContrast),
                      key("shadowToe", &Model::shadowToe),
                      key("highlightShoulder", &Model::highlightShoulder),
                      key("filmDensity", &Model::filmDensity),
                      key("filmSaturation", &Model::filmSaturation),
                      key("chromaticAberration", &Model::chromaticAberration),
                      key("saturationV2", &Model::saturationV2),
                      key("tonesCurves", &Model::tonesCurves),
                      key("resolveCurves", &Model::resolveCurves),
                      key("foliage", &Model::foliage),
                      key("desatch", &Model::desatch),
                      key("sixColorValue", &Model::sixColorValue),
                      key("tetra", &Model::tetra),
                      key("technicolor3Strip", &Model::technicolor3Strip),
                      key("splitTone2499Log", &Model::splitTone2499Log),
                      key("bleachBypass", &Model::bleachBypass),
                      key("lensDistortion", &Model::lensDistortion),
                      key("crtEmulation", &Model::crtEmulation),
                      key("blanking", &Model::blanking),
                      key("colorSpaceTransform", &Model::colorSpaceTransform),
                      key("crop", &Model::crop),
                      key("colorGradeDisabledStyles", &Model::colorGradeDisabledStyles),
                      key("disabledFilters", &Model::disabledFilters)};
}

// The callers have already settled on a replacement for the damaged value, so this line only
// informs and decoding goes on.
void logFailure(const Error& error) {
    VELISTO_LOG_INFO("Failed to decode preset filter value value: ", describe(error));
}

// A field that keeps its neutral value when missing, null or damaged.
template <class T>
void readOrKeep(const Json& object, std::string_view name, T& field) {
    if (!hasValue(object, name)) {
        return;
    }
    // The field is assigned only once the whole value has decoded, so a failure leaves nothing
    // half-read: a damaged "contrast" stays at the 0 the model was built with. The error itself is
    // dropped.
    if (auto decoded = required<T>(object, name)) {
        field = std::move(*decoded);
    }
}

// An optional field that stays absent when missing, null or damaged, silently.
template <class T>
void readSilently(const Json& object, std::string_view name, std::optional<T>& field) {
    auto decoded = optional<T>(object, name);
    // Two layers are folded into one here: a failed Expected means a damaged value, while an empty
    // optional inside a successful one means a missing or null key. Both end as an absent field.
    field = decoded ? std::move(*decoded) : std::nullopt;
}

// An optional field that stays absent when missing or null; a damaged value
// leaves it absent and writes one log line.
template <class T>
void tryLog(const Json& object, std::string_view name, std::optional<T>& field) {
    auto decoded = optional<T>(object, name);
    // Tests only the outer Expected. A missing or null key is a success holding an empty optional,
    // so it passes on to the assignment at the end and logs nothing.
    if (!decoded) {
        logFailure(decoded.error());
        field.reset();
        return;
    }
    field = std::move(*decoded);
}

// The LUT list: each element that decodes is kept in order; a damaged one is
// dropped alone and logged, so one bad reference does not lose the others.
std::vector<LUTValue> readLuts(const Json& object) {
    std::vector<LUTValue> luts;
    if (!hasValue(object, "luts")) {
        return luts;
    }
    const Json& stored = object.at("luts");
    if (!stored.is_array()) {
        // A value that is not a list has no elements to rescue, so it costs a single log line and
        // gives an empty list.
        logFailure(underKey(typeMismatch("an array", stored), "luts"));
        return luts;
    }
    // The index counts stored positions, not kept ones. With three stored LUTs of which the second
    // is damaged, the result holds two and the log names index 1.
    for (std::size_t index = 0; index < stored.size(); ++index) {
        auto lut = Coding<LUTValue>::decode(stored[index]);
        if (lut) {
            luts.push_back(std::move(*lut));
        } else {
            // The error path is built from the inside out: first the index, then the key around
            // it.
            logFailure(underKey(atIndex(lut.error(), index), "luts"));
        }
    }
    return luts;
}

// The classic halation: missing or null, or damaged (then logged), gives a
// fresh record with its defaults.
VSModels::Halation readHalationSaved(const Json& object) {
    // Unlike tryLog, this never yields absence, so a decoded model always has halationSaved set,
    // even when the JSON lacked it, while a default-constructed model does not. Encoding a decoded
    // edit therefore writes the key.
    auto decoded = optional<VSModels::Halation>(object, "halationSaved");
    if (!decoded) {
        logFailure(decoded.error());
        return {};
    }
    return decoded->has_value() ? std::move(**decoded) : VSModels::Halation{};
}

// The key of a one-slider filter without a field of its own.
std::string sliderKey(FilterProperty property) {
    // Shared by encode and decode, so both derive the same key from a property. The property is
    // turned into its filter type first, whose raw value is the stored name.
    return std::string(rawValue(filterType(property)));
}

} // namespace

Json Coding<SavableFiltersModel>::encode(const SavableFiltersModel& value) {
    Json object = Json::object();
    writeKeys(object, value, writeOrder());
    // The map iterates in ascending FilterProperty order, which keeps the output order stable.
    // Every entry is written, yet decode looks only for the properties in unnamedSliders, so an
    // entry for another property would not return to this map.
    for (const auto& [property, slider] : value.sliders) {
        put(object, sliderKey(property), slider);
    }
    return object;
}

Expected<SavableFiltersModel> Coding<SavableFiltersModel>::decode(const Json& value) {
    if (auto isObject = expectObject(value); !isObject) {
        return std::unexpected(isObject.error());
    }
    // Everything below overwrites parts of a neutral model, so a skipped key needs no handling of
    // its own. An empty object decodes to the neutral model with halationSaved filled in.
    SavableFiltersModel model;
    readOrKeep(value, "exposure", model.exposure);
    readOrKeep(value, "contrast", model.contrast);
    readOrKeep(value, "highlight", model.highlight);
    readOrKeep(value, "saturation", model.saturation);
    readOrKeep(value, "brightness", model.brightness);
    readOrKeep(value, "shadow", model.shadow);
    readOrKeep(value, "temp", model.temp);
    readOrKeep(value, "tint", model.tint);
    readOrKeep(value, "dehaze", model.dehaze);
    readOrKeep(value, "vibrance", model.vibrance);
    readOrKeep(value, "clarity", model.clarity);
    readOrKeep(value, "colorGrade", model.colorGrade);
    readOrKeep(value, "hsl", model.hsl);
    // When this key is missing or damaged, the id made together with the model stays, so decoding
    // the same JSON twice gives two different overlay ids.
    readOrKeep(value, "filmGrainFilter", model.filmGrainFilter);
    model.luts = readLuts(value);
    readOrKeep(value, "gamma", model.gamma);
    readOrKeep(value, "denoise", model.denoise);
    model.halationSaved = readHalationSaved(value);
    readOrKeep(value, "blackPoint", model.blackPoint);
    readSilently(value, "bloomIntensity", model.bloomIntensity);
    readSilently(value, "bloomRadius", model.bloomRadius);
    tryLog(value, "bloom", model.bloom);
    tryLog(value, "bloomV2", model.bloomV2);
    tryLog(value, "diffusion", model.diffusion);
    tryLog(value, "colorSeparation", model.colorSeparation);
    tryLog(value, "colorSlice", model.colorSlice);
    tryLog(value, "primariesWheels", model.primariesWheels);
    tryLog(value, "rgbMixer", model.rgbMixer);
    tryLog(value, "grain", model.grain);
    tryLog(value, "whites", model.whites);
    tryLog(value, "blacks", model.blacks);
    tryLog(value, "hue", model.hue);
    tryLog(value, "fade", model.fade);
    tryLog(value, "sharpness", model.sharpness);
    tryLog(value, "vignette", model.vignette);
    tryLog(value, "structure", model.structure);
    tryLog(value, "centre", model.centre);
    tryLog(value, "filmContrast", model.filmContrast);
    tryLog(value, "shadowToe", model.shadowToe);
    tryLog(value, "highlightShoulder", model.highlightShoulder);
    tryLog(value, "filmDensity", model.filmDensity);
    tryLog(value, "filmSaturation", model.filmSaturation);
    tryLog(value, "chromaticAberration", model.chromaticAberration);
    tryLog(value, "saturationV2", model.saturationV2);
    tryLog(value, "halationV2", model.halationV2);
    tryLog(value, "printSimulation", model.printSimulation);
    tryLog(value, "tonesCurves", model.tonesCurves);
    tryLog(value, "resolveCurves", model.resolveCurves);
    tryLog(value, "foliage", model.foliage);
    tryLog(value, "desatch", model.desatch);
    tryLog(value, "sixColorValue", model.sixColorValue);
    tryLog(value, "tetra", model.tetra);
    tryLog(value, "technicolor3Strip", model.technicolor3Strip);
    tryLog(value, "splitTone2499Log", model.splitTone2499Log);
    tryLog(value, "bleachBypass", model.bleachBypass);
    tryLog(value, "lensDistortion", model.lensDistortion);
    tryLog(value, "crtEmulation", model.crtEmulation);
    tryLog(value, "blanking", model.blanking);
    tryLog(value, "colorSpaceTransform", model.colorSpaceTransform);
    tryLog(value, "crop", model.crop);
    tryLog(value, "colorGradeDisabledStyles", model.colorGradeDisabledStyles);
    tryLog(value, "disabledFilters", model.disabledFilters);
    // These keys are computed, so the loop needs no change when unnamedSliders grows. The result
    // goes through a local optional because the map holds plain sliders: only a present one gets
    // an entry, which keeps absent and zero apart.
    for (const FilterProperty property : saved_detail::unnamedSliders) {
        std::optional<FilterValues::NumberSlider> slider;
        tryLog(value, sliderKey(property), slider);
        if (slider) {
            model.sliders.emplace(property, *slider);
        }
    }
    return model;
}

} // namespace velisto::json
